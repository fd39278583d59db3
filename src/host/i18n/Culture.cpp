/*
 * The constructor turns a locale name into two ICU formatters, one for grouped whole numbers and
 * one for short dates; the format methods feed values to them and return the result as UTF-8.
 * Where ICU gives no formatter, a US one takes its place while name_ keeps the locale asked for.
 */
#include "host/i18n/Culture.h"

#include <chrono>
#include <cstdlib>

#include <spdlog/spdlog.h>
#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace host {

namespace {

// "de_DE.UTF-8@euro" -> "de_DE"; the C locale has no culture of its own.
std::string CleanLocaleName(std::string name) {
    // With neither mark in the name, find_first_of returns npos and substr keeps the whole name.
    name = name.substr(0, name.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX")
        return "en_US";
    return name;
}

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace

struct Culture::Formats {
    std::unique_ptr<icu::NumberFormat> number;
    std::unique_ptr<icu::DateFormat> date;
};

Culture::Culture(const std::string& locale) : formats_(std::make_unique<Formats>()) {
    const icu::Locale icuLocale(CleanLocaleName(locale.empty() ? SystemLocale() : locale).c_str());
    name_ = icuLocale.getName();
    UErrorCode status = U_ZERO_ERROR;
    formats_->number.reset(icu::NumberFormat::createInstance(icuLocale, status));
    if (U_FAILURE(status) || !formats_->number) {
        spdlog::warn("culture: no number format for \"{}\"; using en_US", name_);
        // ICU calls do nothing when handed a status that already holds a failure, so it is cleared
        // before the second try.
        status = U_ZERO_ERROR;
        formats_->number.reset(icu::NumberFormat::createInstance(icu::Locale::getUS(), status));
    }
    formats_->number->setGroupingUsed(true);
    formats_->number->setMinimumFractionDigits(0);
    formats_->number->setMaximumFractionDigits(0);
    // ICU rounds halves to the even neighbour by default; this mode takes them away from zero, so
    // 2.5 gives 3 and -2.5 gives -3.
    formats_->number->setRoundingMode(icu::NumberFormat::kRoundHalfUp);
    formats_->date.reset(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, icuLocale));
    if (!formats_->date)
        formats_->date.reset(
            icu::DateFormat::createDateInstance(icu::DateFormat::kShort, icu::Locale::getUS()));
    // Dates arrive as local calendar days; formatting them in GMT keeps the day as given.
    formats_->date->setTimeZone(*icu::TimeZone::getGMT());
}

// Deleting the formatters needs the complete Formats type, which the header only declares, so the
// destructor has to be defined here.
Culture::~Culture() = default;

Culture& Culture::Current() {
    if (Culture* installed = Use::Get())
        return *installed;
    static Culture unitedStates("en_US");
    return unitedStates;
}

std::string Culture::SystemLocale() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable that is set but empty counts as unset, and the next one is asked.
        if (value && *value)
            return value;
    }
    return "en_US";
}

std::string Culture::Language() const {
    return icu::Locale(name_.c_str()).getLanguage();
}

std::string Culture::FormatN0(std::int64_t value) const {
    icu::UnicodeString text;
    formats_->number->format(static_cast<int64_t>(value), text);
    return ToUtf8(text);
}

std::string Culture::FormatN0(double value) const {
    icu::UnicodeString text;
    formats_->number->format(value, text);
    return ToUtf8(text);
}

std::string Culture::ShortDate(const LocalDateTime& date) const {
    using namespace std::chrono;
    // ICU dates are milliseconds since the start of 1970 in GMT, so the day is taken at its
    // midnight: 2 January 1970 becomes 86400000.
    const sys_days day{year{date.year} / month{static_cast<unsigned>(date.month)} /
                       std::chrono::day{static_cast<unsigned>(date.day)}};
    const auto millis = duration_cast<milliseconds>(day.time_since_epoch()).count();
    icu::UnicodeString text;
    formats_->date->format(static_cast<UDate>(millis), text);
    return ToUtf8(text);
}

}  // namespace host
