/*
 * Pins down the exact text that numbers and short dates take in several locales. Most tests run a
 * table of locale, input and expected string through a fresh Culture. The last one switches the
 * reading language on a live Culture and checks that number formatting moves while the date form
 * and the locale name stay.
 */
#include <gtest/gtest.h>

#include "host/i18n/Culture.h"

using host::Culture;

namespace {
// U+202F in UTF-8, the sign expected between French digit groups; a plain space would not compare
// equal.
const std::string kNarrowNoBreakSpace = "\xE2\x80\xAF";
}

TEST(Culture, FormatsN0WithTheGroupingOfEachLocale) {
    const struct {
        const char* locale;
        // Kept as a 64-bit integer up to the call: the INT64_MAX case would lose its last digits
        // if it went through a double.
        std::int64_t value;
        std::string expected;
    } cases[] = {
        {"en_US", 0, "0"},
        {"en_US", 999, "999"},
        {"en_US", 1234567, "1,234,567"},
        {"en_US", -9876543210LL, "-9,876,543,210"},
        {"de_DE", 1234567, "1.234.567"},
        {"de_DE", 1000, "1.000"},
        {"fr_FR", 1234567, "1" + kNarrowNoBreakSpace + "234" + kNarrowNoBreakSpace + "567"},
        {"en_US", INT64_MAX, "9,223,372,036,854,775,807"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Culture(c.locale).FormatN0(c.value), c.expected) << c.locale << " " << c.value;
}

TEST(Culture, N0OfAFractionRoundsHalvesAwayFromZero) {
    const Culture us("en_US");
    // 2.5 tells the rounding rules apart: rounding halves to even would give 2 here and -2 below.
    EXPECT_EQ(us.FormatN0(2.5), "3");
    EXPECT_EQ(us.FormatN0(-2.5), "-3");
    EXPECT_EQ(us.FormatN0(1234.49), "1,234");
    EXPECT_EQ(Culture("de_DE").FormatN0(1234.5), "1.235");
}

TEST(Culture, ShortDateKeepsTheLocalDayInEachLocale) {
    const struct {
        const char* locale;
        // Times at the very start and end of a day show up a shift through another time zone,
        // which would print the day before or after.
        host::LocalDateTime date;
        const char* expected;
    } cases[] = {
        {"en_US", {2026, 1, 5, 23, 59, 59}, "1/5/26"},
        {"de_DE", {2026, 1, 5, 0, 0, 0}, "05.01.26"},
        {"fr_FR", {2026, 1, 5, 12, 0, 0}, "05/01/2026"},
        {"en_US", {2024, 2, 29, 0, 0, 0}, "2/29/24"},
        {"de_DE", {1999, 12, 31, 23, 0, 0}, "31.12.99"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Culture(c.locale).ShortDate(c.date), c.expected) << c.locale;
}

TEST(Culture, TakesLocaleNamesAsTheSystemWritesThem) {
    EXPECT_EQ(Culture("de_DE.UTF-8").Name(), "de_DE");
    EXPECT_EQ(Culture("de_DE.UTF-8").Language(), "de");
    // "C" and "POSIX" name no language or region, so both fall back to en_US, with or without an
    // encoding suffix.
    EXPECT_EQ(Culture("C").Name(), "en_US");
    EXPECT_EQ(Culture("POSIX.UTF-8").FormatN0(std::int64_t{1000}), "1,000");
}

TEST(Culture, FormatsDecimalsWithTheSeparatorsOfEachLocale) {
    const struct {
        const char* locale;
        double value;
        // Fewest and most digits after the separator. With 0 and 1, 13.5 keeps its digit while
        // 15.0 prints as "15"; negative counts act as 0, so 2.5 becomes "3".
        int least, most;
        std::string expected;
    } cases[] = {
        {"en_US", 1.0, 1, 1, "1.0"},
        {"de_DE", 1.0, 1, 1, "1,0"},
        {"es_ES", 0.8, 1, 1, "0,8"},
        {"es_MX", 0.8, 1, 1, "0.8"},
        {"en_US", 13.5, 0, 1, "13.5"},
        {"de_DE", 13.5, 0, 1, "13,5"},
        {"de_DE", 15.0, 0, 1, "15"},
        {"en_US", 0.25, 1, 1, "0.3"},  // halves away from zero, as N0 rounds
        {"en_US", -0.25, 1, 1, "-0.3"},
        {"en_US", 1234567.5, 1, 1, "1,234,567.5"},
        {"de_DE", 1234567.5, 1, 1, "1.234.567,5"},
        {"es_ES", 1234.5, 1, 1, "1.234,5"},  // grouped from 1000 on, as N0 groups
        {"es_ES", 1234.0, 0, 0, Culture("es_ES").FormatN0(std::int64_t{1234})},
        {"en_US", 2.0, 3, 1, "2.000"},  // a maximum below the minimum takes the minimum
        {"en_US", 2.5, -4, -1, "3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Culture(c.locale).FormatDecimal(c.value, c.least, c.most), c.expected)
            << c.locale << " " << c.value;
    }
}

// The player picks the language in the game; numbers read the way that language writes them,
// in the system's own region where the languages agree, while the stored day keeps its form.
TEST(Culture, NumbersFollowTheLanguageAndTheDateStaysWithTheLocale) {
    const struct {
        const char* locale;
        const char* language;
        // The name expected to rule numbers. A differing language replaces the locale (en_US
        // reading de gives "de"), a matching one keeps the region (es_MX stays, with its decimal
        // point), and an empty one changes nothing.
        const char* numberName;
        std::string decimal;
        std::string grouped;
    } cases[] = {
        {"en_US", "de", "de", "1,5", "1.234.567"},
        {"en_US", "es", "es", "1,5", "1.234.567"},
        {"de_DE", "en", "en", "1.5", "1,234,567"},
        {"es_MX", "es", "es_MX", "1.5", "1,234,567"},
        {"de_AT", "de", "de_AT", "1,5", "1" + std::string("\xC2\xA0") + "234" + "\xC2\xA0" + "567"},
        {"de_DE", "", "de_DE", "1,5", "1.234.567"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " reading " + c.language);
        Culture culture(c.locale);
        // Taken before the switch, so the later comparison shows that the date form did not move.
        const std::string day = culture.ShortDate({2026, 1, 5, 0, 0, 0});
        culture.FollowLanguage(c.language);
        EXPECT_EQ(culture.NumberName(), c.numberName);
        EXPECT_EQ(culture.FormatDecimal(1.5, 1, 1), c.decimal);
        EXPECT_EQ(culture.FormatN0(std::int64_t{1234567}), c.grouped);
        EXPECT_EQ(culture.ShortDate({2026, 1, 5, 0, 0, 0}), day);
        EXPECT_EQ(culture.Name(), Culture(c.locale).Name());
    }
    Culture back("en_US");
    back.FollowLanguage("de");
    back.FollowLanguage("en");
    // Returning to the system's own language brings back the full regional name, not the bare
    // "en".
    EXPECT_EQ(back.NumberName(), "en_US");
}
