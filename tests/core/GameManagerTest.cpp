/*
 * Runs the GameManager profile in a new PlayerWorld for each test, planting values straight in the
 * preferences and checking both what the component answers and what it stores. The order of steps
 * matters: the skin lists are filled after the component is added, and the first frame runs its
 * start, which reconciles them with the store. Tests that run no frame show which calls work
 * before that start.
 */
#include <gtest/gtest.h>

#include "core/CollectionPrefs.h"
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/RecordingAnalytics.h"
#include "host/Engine.h"
#include "tests/support/PlayerWorld.h"

using host::Prefs;

namespace {

// All ids begin as unowned, 0 to 3 by default, and the start moves the owned ones out. The null
// animation for each id keeps the lists equally long, so an id indexes all of them.
GameManager& SpawnProfile(PlayerWorld& w, int skins = 4) {
    auto& profile = w.world.Spawn("GameManager").AddComponent<GameManager>();
    for (int id = 0; id < skins; ++id) {
        profile.skin_Sprite.push_back("skin_" + std::to_string(id));
        profile.skin_Animation.push_back(nullptr);
        profile.unavailableSkins_ID.push_back(id);
    }
    return profile;
}

// The cast is unchecked: the profile's analytics must be a RecordingAnalytics, and the reference
// is good only as long as that object.
const std::vector<std::string>& Events(const GameManager& profile) {
    return static_cast<const RecordingAnalytics&>(*profile.analytics).events;
}

}  // namespace

TEST(GameManager, AFreshInstallReadsItsDefaultsAndOwnsSkinZeroAfterStart) {
    PlayerWorld w;
    GameManager& profile = SpawnProfile(w);
    // The instance and the defaults below are there before any frame has run.
    EXPECT_EQ(GameManager::instance.Get(), &profile);
    EXPECT_EQ(profile.GetTotalCurrency(), 0);
    EXPECT_EQ(profile.GetHighestHighScore(), 0);
    EXPECT_EQ(profile.GetHighestLevel(), 1);
    EXPECT_EQ(profile.GetGachaCost(), 20);
    EXPECT_TRUE(profile.ads);
    // The start runs in this frame, stores skin 0 as owned and takes it off the unowned list.
    w.world.Frames(1);
    EXPECT_EQ(CollectionPrefs::GetInt(PrefKeys::AVAILABLE_SKINS, 4), std::vector<int>{0});
    EXPECT_EQ(profile.availableSkins_ID, std::vector<int>{0});
    EXPECT_EQ(profile.unavailableSkins_ID, (std::vector<int>{1, 2, 3}));
}

TEST(GameManager, StoredSkinsMoveFromTheUnownedListInStoredOrder) {
    PlayerWorld w;
    // Deliberately unsorted, so a start that sorted the ids or walked them in numeric order would
    // fail.
    CollectionPrefs::SetInt(PrefKeys::AVAILABLE_SKINS, std::vector<int>{3, 0, 1});
    GameManager& profile = SpawnProfile(w);
    w.world.Frames(1);
    EXPECT_EQ(profile.availableSkins_ID, (std::vector<int>{3, 0, 1}));
    EXPECT_EQ(profile.unavailableSkins_ID, std::vector<int>{2});
}

// A count no list of skins can reach is damage: the start goes on with the first-run list and
// writes it back, instead of walking billions of elements.
TEST(GameManager, AStoredSkinCountAboveTheSkinsThereAreStartsTheListAfresh) {
    const struct {
        const char* what;
        int count;
        std::vector<int> owned;
    } cases[] = {
        {"the largest count", 2147483647, {0}},
        {"thirty million", 30000000, {0}},
        {"one more than there are skins", 5, {0}},
        {"every skin", 4, {3, 0, 1, 2}},
        {"a negative count", -3, {0}},
    };
    for (const auto& c : cases) {
        PlayerWorld w;
        CollectionPrefs::SetInt(PrefKeys::AVAILABLE_SKINS, std::vector<int>{3, 0, 1, 2});
        // The call above wrote four elements and their count; only the count is replaced, so the
        // elements stay intact. With four skins spawned, a count of 4 is accepted and 5 is not.
        Prefs::SetInt(CollectionPrefs::CountKey(PrefKeys::AVAILABLE_SKINS), c.count);
        GameManager& profile = SpawnProfile(w);
        w.world.Frames(1);
        EXPECT_EQ(profile.availableSkins_ID, c.owned) << c.what;
        EXPECT_EQ(CollectionPrefs::GetInt(PrefKeys::AVAILABLE_SKINS, 4), c.owned) << c.what;
        // Elements beyond the list written back must be gone. After a restart with {0} that means
        // indexes 1 to 3; with all four owned the loop checks nothing.
        for (int stale = static_cast<int>(c.owned.size()); stale < 4; ++stale)
            EXPECT_FALSE(Prefs::HasKey(CollectionPrefs::ElementKey(PrefKeys::AVAILABLE_SKINS, stale)))
                << c.what;
    }
}

TEST(GameManager, DrawPriceFollowsTheDrawOrdinal) {
    // The price rises at draws 2, 6, 11, 16 and 21, and the table holds both sides of each step.
    // Zero and negative counts cost the same as the first draw.
    const std::pair<int, int> table[] = {{-3, 20},  {0, 20},    {1, 20},    {2, 50},   {5, 50},
                                         {6, 150},  {10, 150},  {11, 300},  {15, 300}, {16, 500},
                                         {20, 500}, {21, 1000}, {400, 1000}};
    PlayerWorld w;
    GameManager& profile = SpawnProfile(w);
    for (const auto& [times, price] : table) {
        // One profile serves the whole table, so GetGachaCost has to read the store on each call
        // and refresh both cached fields.
        Prefs::SetInt(PrefKeys::LOCAL_GACHA_TIMES, times);
        EXPECT_EQ(profile.GetGachaCost(), price) << times;
        EXPECT_EQ(profile.skinPrice, price);
        EXPECT_EQ(profile.gachaTimes, times);
    }
}

TEST(GameManager, CountersAdvanceFromTheStoredValueEvenWithAnUnfilledCache) {
    PlayerWorld w;
    GameManager& profile = SpawnProfile(w);
    // Stored after the spawn and with no frame run, so the profile's own fields do not hold these
    // values yet. The step from 5 to 6 also crosses a price boundary, from 50 to 150.
    Prefs::SetInt(PrefKeys::LOCAL_GACHA_TIMES, 5);
    Prefs::SetInt(PrefKeys::Upgrade_Level, 3);
    profile.IncreaseGachaTimes();
    profile.IncreaseUpgradeLevel();
    EXPECT_EQ(Prefs::GetInt(PrefKeys::LOCAL_GACHA_TIMES), 6);
    EXPECT_EQ(profile.skinPrice, 150);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::Upgrade_Level), 4);
    EXPECT_EQ(profile.GetUpgradeLevel(), 4);
    profile.ResetUpgrades();
    EXPECT_EQ(Prefs::GetInt(PrefKeys::Upgrade_Level), 1);
}

TEST(GameManager, BestsAreStoredOnlyWhenBeaten) {
    PlayerWorld w;
    GameManager& profile = SpawnProfile(w);
    profile.SetHighestHighScore(100);
    EXPECT_EQ(Prefs::GetString(PrefKeys::PREF_KEY_LOCAL_HIGHSCORE), "100");
    // Clears the pending writes of the first score, so that any write by the next two calls would
    // show.
    w.store.Commit();
    profile.SetHighestHighScore(100);
    profile.SetHighestHighScore(99);
    EXPECT_FALSE(w.store.HasPendingWrites()) << "an equal or lower score stores nothing";

    // SetHighestLevel takes its candidate from the `level` field: 3 beats the default of 1, then 2
    // fails to beat 3.
    profile.level = 3;
    profile.SetHighestLevel();
    profile.level = 2;
    profile.SetHighestLevel();
    EXPECT_EQ(profile.GetHighestLevel(), 3);
    // Larger than a 32-bit integer can hold, so the currency must stay 64-bit through both storing
    // and reading.
    profile.SetTotalCurrency(9000000000LL);
    EXPECT_EQ(profile.GetTotalCurrency(), 9000000000LL);
}

TEST(GameManager, AnUnreadableStoredNumberReadsAsItsDefault) {
    PlayerWorld w;
    Prefs::SetString(PrefKeys::PREF_KEY_LOCAL_CURRENCY, "lots");
    // All digits, but too large for 64 bits, so it has to fall back to the default just as the
    // word above does.
    Prefs::SetString(PrefKeys::PREF_KEY_LOCAL_LEVEL, "99999999999999999999");
    GameManager& profile = SpawnProfile(w);
    EXPECT_EQ(profile.GetTotalCurrency(), 0);
    EXPECT_EQ(profile.highestLevel, 1);
    EXPECT_EQ(profile.GetHighestLevel(), 1);
}

TEST(GameManager, TheDailyBestBelongsToTheCulturesShortDateOfToday) {
    PlayerWorld w;
    w.world.clock().Set({2026, 1, 2, 9, 0, 0});
    Prefs::SetString(PrefKeys::PREF_KEY_DAILY_DATE, "1/1/26");
    Prefs::SetString(PrefKeys::PREF_KEY_DAILY_HIGHSCORE, "500");
    GameManager& profile = SpawnProfile(w);

    // The getter itself does the reset: finding a date other than today's, it stores the new date
    // and a score of 0.
    EXPECT_EQ(profile.GetDailyHighScore(), 0) << "yesterday's best does not count";
    EXPECT_EQ(Prefs::GetString(PrefKeys::PREF_KEY_DAILY_DATE), "1/2/26");
    EXPECT_EQ(Prefs::GetString(PrefKeys::PREF_KEY_DAILY_HIGHSCORE), "0");

    profile.SetDailyHighScore(300);
    profile.SetDailyHighScore(200);
    EXPECT_EQ(profile.GetDailyHighScore(), 300);

    // One second past midnight is enough for a new day.
    w.world.clock().Set({2026, 1, 3, 0, 0, 1});
    profile.SetDailyHighScore(300);
    EXPECT_EQ(Prefs::GetString(PrefKeys::PREF_KEY_DAILY_HIGHSCORE), "300")
        << "a new day resets first, so the same score is stored again";

    // The clock stays on 3 January; only the text changes, from 1/3/26 to 03.01.26. The dates are
    // compared as text, so the best is reset.
    host::Culture german("de_DE");
    host::Culture::Use useGerman(german);
    EXPECT_EQ(profile.GetDailyHighScore(), 0) << "another date format starts a new day";
    EXPECT_EQ(Prefs::GetString(PrefKeys::PREF_KEY_DAILY_DATE), "03.01.26");
}

TEST(GameManager, ALaterDuplicateIsDestroyedAndTheFirstKeepsItsState) {
    PlayerWorld w;
    GameManager& first = SpawnProfile(w);
    w.world.Frames(1);
    first.level = 4;
    first.currentscore = 1234;
    // A Ref turns false once its object is destroyed, where a plain reference would dangle.
    host::Ref<GameManager> second(&SpawnProfile(w));
    w.world.Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(GameManager::instance.Get(), &first);
    EXPECT_EQ(first.level, 4);
    EXPECT_EQ(first.currentscore, 1234);
}

TEST(GameManager, ThePlayTimeEventIsSentOnceFiveMinutesAfterStart) {
    // Starting at 23:57:30 puts the fifth minute after midnight, at 00:02:30, so elapsed time
    // worked out from the minute or hour alone would go wrong.
    for (const int startMinute : {0, 57}) {
        PlayerWorld w;
        w.world.clock().Set({2026, 3, 9, 23, startMinute, 30});
        GameManager& profile = SpawnProfile(w);
        w.world.Frames(1);
        // At 300 s of play, not in the second after it.
        w.world.Seconds(299.95);
        EXPECT_TRUE(Events(profile).empty()) << startMinute;
        w.world.Seconds(0.1);
        EXPECT_EQ(Events(profile), std::vector<std::string>{"session_5mins"}) << startMinute;
        // Ten more minutes would hold two further events if the timer started over.
        w.world.Seconds(600.0);
        EXPECT_EQ(Events(profile), std::vector<std::string>{"session_5mins"}) << startMinute;
        EXPECT_FALSE(profile.counting);
    }
}

TEST(GameManager, AdTimeCountsGameTimeOnly) {
    PlayerWorld w;
    GameManager& profile = SpawnProfile(w);
    w.world.Seconds(1.0);
    // With the time scale at 0 the next five seconds add nothing, so adTime stays near 1. The
    // tolerance leaves room for whole frames not adding up to exactly one second.
    w.engine().time.timeScale = 0;
    w.world.Seconds(5.0);
    EXPECT_NEAR(profile.adTime, 1.0f, 0.02f);
}

TEST(GameManager, SkinsComeFromTheStoreAndAnUnknownIdGivesNoPicture) {
    PlayerWorld w;
    GameManager& profile = SpawnProfile(w, 3);
    std::string sprite;
    host::AnimationSetRef animation;
    Prefs::SetInt(PrefKeys::SKIN_CURRENT_ID, 2);
    profile.SetUpSkin(sprite, animation);
    EXPECT_EQ(sprite, "skin_2");
    profile.ChangeSkin(1, sprite, animation);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::SKIN_CURRENT_ID), 1);
    // Reverting writes the last owned id to the store but leaves Skin_CurrentID at the skin being
    // tried, so the two differ afterwards.
    profile.Skin_LastOwnSkin = 0;
    profile.RevertBackSkin();
    EXPECT_EQ(Prefs::GetInt(PrefKeys::SKIN_CURRENT_ID), 0);
    EXPECT_EQ(profile.Skin_CurrentID, 1);
    // Only ids 0 to 2 exist here. The sprite must be emptied, not left with the name from an
    // earlier call.
    profile.ChangeSkin(9, sprite, animation);
    EXPECT_EQ(sprite, "");
}
