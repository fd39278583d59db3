/*
 * Exercises Localization with tables given as text, then with the CSV files in the source tree.
 * The tests cover filling in arguments, switching and storing the language, reporting missing
 * terms and refusing bad tables. Tests that look up a term load the tables first and then choose a
 * language, because a choice can only land on a language that is loaded.
 */
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <fstream>
#include <set>

#include "host/i18n/CsvTable.h"
#include "host/i18n/Localization.h"
#include "host/prefs/PrefsStore.h"

using host::Localization;

namespace {

// The term only_en has no German row on purpose: the missing-term test needs a term that one
// language has and the other lacks.
Localization TwoLanguages(host::PrefsStore* store = nullptr) {
    Localization l(store);
    l.LoadLanguage("en", "term,text\nnight,Night {0}\nplay,Play\nonly_en,English only\n");
    l.LoadLanguage("de", "term,text\nnight,Nacht {0}\nplay,Spielen\n");
    return l;
}

// Collects the first column of a table, the header word "term" included. A set hides duplicates,
// so a term listed twice goes unnoticed here.
std::set<std::string> TermsOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    const host::CsvTable table = host::CsvTable::Parse(text);
    EXPECT_EQ(table.Error(), "") << file;
    std::set<std::string> terms;
    for (const auto& row : table.Rows()) {
        EXPECT_EQ(row.size(), 2u) << file << " " << row[0];
        terms.insert(row[0]);
    }
    return terms;
}

}  // namespace

TEST(Localization, FillsNumberedArgumentsAndLeavesTheRestAlone) {
    // Two arguments are passed, so {2} is out of range and stays as written, while doubled braces
    // turn into single ones.
    const struct {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"Night {0}", "Night a"},
        {"{1} before {0}", "b before a"},
        {"{0}{0}", "aa"},
        {"{2} has no argument", "{2} has no argument"},
        {"{{0}} is escaped", "{0} is escaped"},
        {"{x} and { and }", "{x} and { and }"},
        {"unclosed {0", "unclosed {0"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Localization::FillArguments(c.pattern, {"a", "b"}), c.expected) << c.pattern;
}

TEST(Localization, SwitchesLanguageAtRunTimeAndKeepsItInTheStore) {
    host::PrefsStore store;
    Localization l = TwoLanguages(&store);
    l.ChooseStartLanguage("fr");
    EXPECT_EQ(l.CurrentLanguage(), "en") << "an unknown preference falls back to English";
    std::vector<std::string> announced;
    // Subscribed after the start language is chosen, so the list holds just what SetLanguage
    // announces: one entry for de, none for the refused xx.
    l.languageChanged.Subscribe(
        [&](const std::string& language) { announced.push_back(language); });

    EXPECT_TRUE(l.SetLanguage("de"));
    EXPECT_EQ(l.Format("night", {"3"}), "Nacht 3");
    EXPECT_EQ(store.GetString(Localization::kLanguageKey), "de");
    EXPECT_FALSE(l.SetLanguage("xx"));
    EXPECT_EQ(l.CurrentLanguage(), "de");
    EXPECT_EQ(announced, std::vector<std::string>{"de"});

    // A second object on the same store plays the next start of the program and finds the key
    // written by SetLanguage above.
    Localization next = TwoLanguages(&store);
    next.ChooseStartLanguage("en");
    EXPECT_EQ(next.CurrentLanguage(), "de") << "the stored choice wins over the locale";
}

TEST(Localization, AMissingTermShowsItselfAndIsLoggedOncePerLanguage) {
    auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(16);
    // The default logger is shared by the whole process, so it is put back before the test ends.
    auto previous = spdlog::default_logger();
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("test", sink));
    Localization l = TwoLanguages();
    l.ChooseStartLanguage("de");
    EXPECT_EQ(l.Text("only_en"), "only_en");
    EXPECT_EQ(l.Text("only_en"), "only_en");
    // An unknown term serves as its own pattern, so its {0} is still filled in.
    EXPECT_EQ(l.Format("missing {0}", {"x"}), "missing x");
    l.SetLanguage("en");
    EXPECT_EQ(l.Text("only_en"), "English only");
    spdlog::set_default_logger(previous);
    // The two messages are for only_en in German, asked twice but logged once, and for "missing
    // {0}".
    EXPECT_EQ(sink->last_raw().size(), 2u);
}

TEST(Localization, MalformedRowsAreSkippedAndAMalformedTableIsRefused) {
    Localization l;
    // One row has three fields and one has an empty term. Both are dropped, yet the load succeeds.
    EXPECT_TRUE(l.LoadLanguage("en", "term,text\nok,Fine\nthree,fields,here\n,no term\n"));
    l.ChooseStartLanguage("en");
    EXPECT_TRUE(l.HasTerm("ok"));
    EXPECT_FALSE(l.HasTerm("three"));
    EXPECT_FALSE(l.LoadLanguage("es", "term,text\nbad,\"open\n"));
    EXPECT_FALSE(l.HasLanguage("es"));
}

TEST(Localization, TheShippedTablesHoldTheSameTermsInEveryLanguage) {
    const auto directory = std::filesystem::path(UMBRA_SOURCE_DIR) / "assets" / "i18n";
    Localization l;
    ASSERT_GE(l.LoadDirectory(directory), 3);
    // English is the reference. Comparing whole sets below catches a term that a translation lacks
    // as well as one it has in excess.
    const auto english = TermsOf(directory / "en.csv");
    for (const char* term :
         {"night", "gameover_revive", "gameover_freestars", "gameover_yougetstars",
          "leaderboard_internetrequired", "leaderboard_noname", "leaderboard_yourrank",
          "noti_title", "noti_description", "item_teddy_radius", "item_oillamp_duration",
          "item_jarofstars_number", "item_dandelion_starfrequency", "item_storybook_fearendurance",
          "item_clover_charm_effectiveness"})
        EXPECT_TRUE(english.count(term)) << term;
    for (const std::string language : {"es", "de"}) {
        EXPECT_EQ(TermsOf(directory / (language + ".csv")), english) << language;
        ASSERT_TRUE(l.SetLanguage(language));
        // Finding 12 in the result shows that the translation kept its {0}.
        EXPECT_NE(l.Format("night", {"12"}).find("12"), std::string::npos) << language;
    }
}
