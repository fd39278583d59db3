/*
 * Formats numbers and dates through ICU under two locales that can differ. The constructor fixes
 * name_, which governs dates; MakeNumberFormat sets the number locale, first to the same one and
 * again when FollowLanguage changes language. FormatN0 uses the prepared number formatter, while
 * FormatDecimal builds one per call from the stored number locale, so the two must change
 * together.
 */
#include "host/i18n/Culture.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include <spdlog/spdlog.h>
#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/numfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace host {

namespace {

// "de_DE.UTF-8@euro" -> "de_DE"; the C locale has no culture of its own.
std::string CleanLocaleName(std::string name) {
    // Cutting at the first dot or at sign comes before the test for C, so C.UTF-8 also ends up as
    // en_US. With neither sign present, the whole name is kept.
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
    icu::Locale numberLocale;
    std::unique_ptr<icu::NumberFormat> number;
    std::unique_ptr<icu::DateFormat> date;
};

Culture::Culture(const std::string& locale) : formats_(std::make_unique<Formats>()) {
    const icu::Locale icuLocale(CleanLocaleName(locale.empty() ? SystemLocale() : locale).c_str());
    name_ = icuLocale.getName();
    MakeNumberFormat(name_.c_str());
    formats_->date.reset(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, icuLocale));
    if (!formats_->date)
        formats_->date.reset(
            icu::DateFormat::createDateInstance(icu::DateFormat::kShort, icu::Locale::getUS()));
    // Dates arrive as local calendar days; formatting them in GMT keeps the day as given.
    formats_->date->setTimeZone(*icu::TimeZone::getGMT());
}

// Defined here because destroying formats_ needs the complete Formats type, which the header only
// declares.
Culture::~Culture() = default;

void Culture::MakeNumberFormat(const char* localeName) {
    formats_->numberLocale = icu::Locale(localeName);
    numberName_ = formats_->numberLocale.getName();
    UErrorCode status = U_ZERO_ERROR;
    formats_->number.reset(icu::NumberFormat::createInstance(formats_->numberLocale, status));
    if (U_FAILURE(status) || !formats_->number) {
        spdlog::warn("culture: no number format for \"{}\"; using en_US", numberName_);
        formats_->numberLocale = icu::Locale::getUS();
        numberName_ = formats_->numberLocale.getName();
        status = U_ZERO_ERROR;
        formats_->number.reset(icu::NumberFormat::createInstance(formats_->numberLocale, status));
    }
    formats_->number->setGroupingUsed(true);
    formats_->number->setMinimumFractionDigits(0);
    formats_->number->setMaximumFractionDigits(0);
    // ICU rounds halves to the even neighbour unless told otherwise; this makes 2.5 come out as 3
    // and -2.5 as -3.
    formats_->number->setRoundingMode(icu::NumberFormat::kRoundHalfUp);
}

void Culture::FollowLanguage(const std::string& language) {
    if (language.empty() || language == formats_->numberLocale.getLanguage())
        return;
    // A culture made for es_MX that followed de returns to es_MX when es is asked for, not to
    // plain es, because name_ still holds the region.
    MakeNumberFormat(language == Language() ? name_.c_str() : language.c_str());
}

Culture& Culture::Current() {
    if (Culture* installed = Use::Get())
        return *installed;
    static Culture unitedStates("en_US");
    return unitedStates;
}

std::string Culture::SystemLocale() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to an empty string counts as unset, so the next one is tried.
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

std::string Culture::FormatDecimal(double value, int minFractionDigits,
                                   int maxFractionDigits) const {
    constexpr int kMostDigits = 15;  // beyond what a double holds
    const int least = std::clamp(minFractionDigits, 0, kMostDigits);
    // The lower bound is least, so a maximum under the minimum is raised to it: asking for 2 to 1
    // decimals gives exactly 2.
    const int most = std::clamp(maxFractionDigits, least, kMostDigits);
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text =
        icu::number::NumberFormatter::withLocale(formats_->numberLocale)
            .precision(icu::number::Precision::minMaxFraction(least, most))
            .roundingMode(UNUM_ROUND_HALFUP)
            .grouping(UNUM_GROUPING_ON_ALIGNED)  // from 1000 on, as N0 groups
            .formatDouble(value, status)
            .toString(status);
    // If ICU reports a failure, the number is still written, but rounded to a whole one.
    return U_SUCCESS(status) ? ToUtf8(text) : FormatN0(value);
}

std::string Culture::ShortDate(const LocalDateTime& date) const {
    using namespace std::chrono;
    const sys_days day{year{date.year} / month{static_cast<unsigned>(date.month)} /
                       std::chrono::day{static_cast<unsigned>(date.day)}};
    // UDate counts milliseconds since 1970-01-01 in GMT, so 2 January 1970 becomes 86400000.
    const auto millis = duration_cast<milliseconds>(day.time_since_epoch()).count();
    icu::UnicodeString text;
    formats_->date->format(static_cast<UDate>(millis), text);
    return ToUtf8(text);
}

}  // namespace host
