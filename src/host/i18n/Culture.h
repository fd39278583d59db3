#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "host/Clock.h"
#include "host/Installed.h"

namespace host {

// Numbers and dates the way the player's locale writes them, from ICU: "N0" (group separators,
// no decimals) and the short date.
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

    std::string FormatN0(std::int64_t value) const;
    // Rounded to the nearest whole number, halves away from zero.
    std::string FormatN0(double value) const;
    std::string ShortDate(const LocalDateTime& date) const;

  private:
    struct Formats;
    std::string name_;
    std::unique_ptr<Formats> formats_;
};

}  // namespace host
