/*
 * Checks how bools, lists and 64-bit integers are laid out in a prefs store that knows only simple
 * values. A bool becomes an int, a list becomes a count plus one indexed key per element, and a
 * long becomes decimal text. The tests write through a helper and read the raw keys, or plant raw
 * keys and read through the helper, so both the layout and the handling of odd content are pinned.
 */
#include <gtest/gtest.h>

#include "core/BoolPrefs.h"
#include "core/CollectionPrefs.h"
#include "core/DecimalPrefs.h"
#include "tests/support/PlayerWorld.h"

using host::Prefs;

TEST(BoolPrefs, OnlyAStoredOneReadsTrueAndTheDefaultOnlyCoversAnAbsentKey) {
    PlayerWorld w;
    // The column plain is the result without a default, and withDefaultTrue the result with true
    // as the default. They differ only for the absent key.
    const struct {
        const char* what;
        std::function<void()> store;
        bool plain;
        bool withDefaultTrue;
    } cases[] = {
        {"absent", [] {}, false, true},
        {"true", [] { BoolPrefs::SetBool("b", true); }, true, true},
        {"false", [] { BoolPrefs::SetBool("b", false); }, false, false},
        {"int 2", [] { Prefs::SetInt("b", 2); }, false, false},
        {"int -1", [] { Prefs::SetInt("b", -1); }, false, false},
        {"string 1", [] { Prefs::SetString("b", "1"); }, false, false},
    };
    for (const auto& c : cases) {
        // Clears what the row before stored, which the "absent" row depends on.
        Prefs::DeleteKey("b");
        c.store();
        EXPECT_EQ(BoolPrefs::GetBool("b"), c.plain) << c.what;
        EXPECT_EQ(BoolPrefs::GetBool("b", true), c.withDefaultTrue) << c.what;
        // An explicit default of false must not turn a false reading into true, so this can fail
        // only in rows where plain is false.
        EXPECT_FALSE(BoolPrefs::GetBool("b", false) && !c.plain) << c.what;
    }
    BoolPrefs::SetBool("b", true);
    EXPECT_EQ(w.store.Get("b"), host::PrefsValue(1));
}

TEST(CollectionPrefs, WritesACountAndOneEntryPerElement) {
    PlayerWorld w;
    const std::vector<int> skins = {0, 4, 2};
    CollectionPrefs::SetInt("AVAILABLE_SKINS", skins);
    // Three elements and the count make four entries.
    EXPECT_EQ(w.store.Values().size(), 4u);
    EXPECT_EQ(Prefs::GetInt("AVAILABLE_SKINS.Count"), 3);
    EXPECT_EQ(Prefs::GetInt("AVAILABLE_SKINS[1]"), 4);
    EXPECT_EQ(CollectionPrefs::GetInt("AVAILABLE_SKINS", 100), skins);

    CollectionPrefs::SetInt("empty", std::vector<int>{});
    EXPECT_TRUE(Prefs::HasKey("empty.Count"));
    // The default of -1 tells a stored count of 0 from a missing one.
    EXPECT_EQ(Prefs::GetInt("empty.Count", -1), 0);
    EXPECT_FALSE(Prefs::HasKey("empty[0]"));

    const std::vector<float> floats = {0.5f, -1.25f};
    const std::vector<std::string> strings = {"a", "", "c d"};
    CollectionPrefs::SetFloat("f", floats);
    CollectionPrefs::SetString("s", strings);
    // Exact comparison works because 0.5 and -1.25 have exact float forms.
    EXPECT_EQ(CollectionPrefs::GetFloat("f", 100), floats);
    EXPECT_EQ(CollectionPrefs::GetString("s", 100), strings);
}

TEST(CollectionPrefs, RewritingAShorterListRemovesEveryOldEntry) {
    PlayerWorld w;
    CollectionPrefs::SetInt("k", std::vector<int>{1, 2, 3, 4, 5});
    CollectionPrefs::SetInt("k", std::vector<int>{7, 8});
    // Indexes 2 to 4 belonged to the five-element list. The new list of two reuses only 0 and 1.
    for (const char* gone : {"k[2]", "k[3]", "k[4]"})
        EXPECT_FALSE(Prefs::HasKey(gone)) << gone;
    EXPECT_EQ(CollectionPrefs::GetInt("k", 100), (std::vector<int>{7, 8}));

    CollectionPrefs::DeleteKey("k");
    EXPECT_TRUE(w.store.Values().empty());
}

TEST(CollectionPrefs, ReadsMissingElementsAsZeroAndANegativeCountAsEmpty) {
    PlayerWorld w;
    // The count promises three elements but k[1] is left out, so the list reads 5, 0, 6 and keeps
    // its length.
    Prefs::SetInt("k.Count", 3);
    Prefs::SetInt("k[0]", 5);
    Prefs::SetInt("k[2]", 6);
    EXPECT_EQ(CollectionPrefs::GetInt("k", 100), (std::vector<int>{5, 0, 6}));

    Prefs::SetInt("n.Count", -4);
    Prefs::SetInt("n[0]", 1);
    EXPECT_TRUE(CollectionPrefs::GetInt("n", 100).empty());
    // Deleting must cope with the negative count too and still remove the count key.
    CollectionPrefs::DeleteKey("n");
    EXPECT_FALSE(Prefs::HasKey("n.Count"));
}

TEST(DecimalPrefs, ReadsOnlyWhole64BitDecimalsAndFallsBackOtherwise) {
    PlayerWorld w;
    // 42 is the fallback passed to GetLong, so a row expecting 42 is a text that must be refused.
    // 9223372036854775808 is one more than INT64_MAX.
    const struct {
        const char* text;
        std::int64_t expected;
    } cases[] = {
        {"0", 0},
        {"-5", -5},
        {"+7", 7},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", 42},
        {"12a", 42},
        {"", 42},
        {" 1", 42},
        {"1.5", 42},
        {"0x10", 42},
    };
    for (const auto& c : cases) {
        Prefs::SetString("n", c.text);
        EXPECT_EQ(DecimalPrefs::GetLong("n", 42), c.expected) << '"' << c.text << '"';
    }
    // Replaces the text under the same key with an int, which is not converted.
    Prefs::SetInt("n", 3);
    EXPECT_EQ(DecimalPrefs::GetLong("n", 42), 42) << "an int is not a decimal text";
    EXPECT_EQ(DecimalPrefs::GetLong("absent", 9), 9);
    // Too large for 32 bits, so a narrowing on the way to the text would show.
    DecimalPrefs::SetLong("n", -12345678901234LL);
    EXPECT_EQ(Prefs::GetString("n"), "-12345678901234");
}
