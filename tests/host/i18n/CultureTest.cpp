/*
 * Formats numbers and dates under several locale names and compares the results with exact
 * strings.
 */
#include <gtest/gtest.h>

#include "host/i18n/Culture.h"

using host::Culture;

namespace {
// Joined to the digits with + because a hex escape takes in every hex digit after it: "\xAF234" in
// one literal would not be this character.
const std::string kNarrowNoBreakSpace = "\xE2\x80\xAF";
}

TEST(Culture, FormatsN0WithTheGroupingOfEachLocale) {
    const struct {
        const char* locale;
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
    // 2.5 and -2.5 tell this rounding apart from half-to-even, which would give 2 and -2.
    const Culture us("en_US");
    EXPECT_EQ(us.FormatN0(2.5), "3");
    EXPECT_EQ(us.FormatN0(-2.5), "-3");
    EXPECT_EQ(us.FormatN0(1234.49), "1,234");
    EXPECT_EQ(Culture("de_DE").FormatN0(1234.5), "1.235");
}

TEST(Culture, ShortDateKeepsTheLocalDayInEachLocale) {
    // The same day is tried near midnight, at midnight and at noon, so a shift between time zones
    // would show as a wrong day.
    const struct {
        const char* locale;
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
    // The encoding suffix is dropped, and C and POSIX behave as en_US.
    EXPECT_EQ(Culture("de_DE.UTF-8").Name(), "de_DE");
    EXPECT_EQ(Culture("de_DE.UTF-8").Language(), "de");
    EXPECT_EQ(Culture("C").Name(), "en_US");
    EXPECT_EQ(Culture("POSIX.UTF-8").FormatN0(std::int64_t{1000}), "1,000");
}
