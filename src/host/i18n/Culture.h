#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "host/Clock.h"
#include "host/Installed.h"

namespace host {

// Numbers and dates the way the player's locale writes them, from ICU: "N0" (group separators,
// no decimals), decimals with the locale's separator, and the short date. Numbers follow the
// language the player reads the game in; the short date stays with the locale the culture was
// made for, since the day's best is stored under it.
class Culture {
  public:
    using Use = Installed<Culture>;

    // A locale such as "de_DE" or "fr_FR.UTF-8"; empty takes the system's (LC_ALL, LC_NUMERIC,
    // LANG, in that order); "C" and "POSIX" read as en_US.
    explicit Culture(const std::string& locale = {});
    ~Culture();
    Culture(const Culture&) = delete;
    Culture& operator=(const Culture&) = delete;

    // The installed culture, or an en_US one.
    static Culture& Current();
    // The locale the system asks for, from the environment.
    static std::string SystemLocale();

    // ICU's name of the locale in use, e.g. "de_DE".
    const std::string& Name() const { return name_; }
    // Its language code, e.g. "de".
    std::string Language() const;

    // Numbers from now on as `language` ("de", "es") writes them: the locale's own region when
    // its language is that one (es_MX stays es_MX), else the language's usual form. Empty or
    // the language already followed changes nothing.
    void FollowLanguage(const std::string& language);
    // ICU's name of the locale numbers are written in, e.g. "de" after following German.
    const std::string& NumberName() const { return numberName_; }

    std::string FormatN0(std::int64_t value) const;
    // Rounded to the nearest whole number, halves away from zero.
    std::string FormatN0(double value) const;
    // With at least `minFractionDigits` and at most `maxFractionDigits` decimals (rounded, halves
    // away from zero) and the locale's grouping: 13.5 with 0 to 1 is "13.5" in en, "13,5" in de.
    std::string FormatDecimal(double value, int minFractionDigits, int maxFractionDigits) const;
    std::string ShortDate(const LocalDateTime& date) const;

  private:
    struct Formats;
    void MakeNumberFormat(const char* localeName);

    std::string name_;
    std::string numberName_;
    std::unique_ptr<Formats> formats_;
};

}  // namespace host
