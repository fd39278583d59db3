/*
 * Plays the upgrade scene, where the player picks one of up to two offered items and commits to
 * raise its level before the next night. MaxedExcept decides which items can still be offered, and
 * UpgradeVisit starts the scene with those levels stored. The tests read the offer, the pool of
 * items not yet shown and the reroll button from the controller's dump, then check a commit
 * through the stored levels and the scene that loads next. The offer is not predictable from the
 * setup, so tests look up what was offered instead of expecting a fixed pair.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Scenario.h"
#include "core/ItemManager.h"
#include "host/Scene.h"
#include "scenes/Upgrade_SceneController.h"

namespace {

// Ties together the three names of an item: the key used in the offer and the pool, the object to
// tap, and the store key of its level.
struct Item {
    const char* key;
    const char* object;
    const char* levelKey;
};

// MaxedExcept and the commit checks walk this table, so an item missing from it would neither be
// put at the top level nor be checked for unwanted changes.
const Item kItems[] = {
    {"Teddy", "object_Teddy", "PREF_KEY_LOCAL_LEVEL_TEDDY"},
    {"Oil Lamp", "object_OilLamp", "PREF_KEY_LOCAL_LEVEL_OILLAMP"},
    {"Jar Of Stars", "object_JarOfStars", "PREF_KEY_LOCAL_LEVEL_JAROFSTARS"},
    {"Dandelion", "object_Dandelion", "PREF_KEY_LOCAL_LEVEL_DANDELION"},
    {"StoryBook", "object_StoryBook", "PREF_KEY_LOCAL_LEVEL_STORYBOOK"},
    {"Clover", "object_Clover", "PREF_KEY_LOCAL_LEVEL_CLOVER"},
    {"Charm", "object_Charm", "PREF_KEY_LOCAL_LEVEL_CHARM"},
};

// The key has to be in kItems, because the search result is used directly. The reference points
// into the table itself, which lets a caller recognise the item by its address.
const Item& ItemByKey(const std::string& key) {
    return *std::find_if(std::begin(kItems), std::end(kItems),
                         [&](const Item& i) { return key == i.key; });
}

// Store lines putting every item at the top level except those named.
std::vector<std::string> MaxedExcept(const std::vector<std::string>& open) {
    std::vector<std::string> lines;
    for (const Item& item : kItems) {
        // Level 4 is the top. MaxedExcept({"Charm"}) gives six lines and leaves Charm without a
        // stored level; an empty list maxes all seven. Names must match the table exactly, or the
        // item is maxed too.
        if (std::find(open.begin(), open.end(), item.key) == open.end())
            lines.push_back(std::string("setpref ") + item.levelKey + " int 4");
    }
    return lines;
}

std::vector<std::string> Keys(const nlohmann::json& list) {
    return list.get<std::vector<std::string>>();
}

nlohmann::json Prefs(Scenario& game) {
    return game.Run("prefs").back()["prefs"];
}

// The fallback stands for a value never written. The commit test passes 1, the level an item has
// before its first upgrade.
int StoredInt(const nlohmann::json& prefs, const std::string& key, int fallback) {
    return prefs.contains(key) ? prefs[key]["int"].get<int>() : fallback;
}

// The upgrade scene started straight away, its first pair on show and the left one chosen.
struct UpgradeVisit {
    // Runs no frames of its own: tests wait 1.2 s before they read the offer, or fewer frames when
    // they want the time before a choice exists.
    explicit UpgradeVisit(const std::vector<std::string>& setup = {})
        : game("Upgrade", {2026, 12, 22, 20, 0, 0}, setup) {}
    nlohmann::json Controller() { return game.Dump()["controller"]; }
    Upgrade_SceneController& Scene() {
        // Valid just while "Upgrade" is the active scene, since the cast result is dereferenced
        // without a check.
        host::Scene* active = game.engine().Scenes().GetActiveScene();
        return *dynamic_cast<Upgrade_SceneController*>(BaseSceneController::Of(*active));
    }
    Scenario game;
};

}  // namespace

TEST(Upgrade, WithEveryItemAtTheTopTheNextNightLoadsAtOnceAndNothingIsStored) {
    UpgradeVisit visit(MaxedExcept({}));
    // Three frames are too few for a choice or the commit flash, so the scene has to move on by
    // itself. The absent counter shows that passing through is not counted as an upgrade.
    visit.game.Run("frames 3");
    EXPECT_EQ(visit.game.Dump()["activeScene"], "Game");
    EXPECT_FALSE(Prefs(visit.game).contains("Upgrade Level"));
}

TEST(Upgrade, OffersOnlyItemsBelowTheTopAndTheRerollOnlyWhenItCanShowSomethingNew) {
    const struct {
        std::vector<std::string> open;
        std::size_t offered;
        bool rerollShown;
    } cases[] = {
        {{"Charm"}, 1, false},
        {{"Teddy", "Clover"}, 2, false},
        {{"Oil Lamp", "Dandelion", "StoryBook"}, 2, true},
        {{"Teddy", "Oil Lamp", "Jar Of Stars", "Dandelion", "StoryBook", "Clover", "Charm"},
         2,
         true},
    };
    // The reroll depends on what is left after the pair: two open items are both on show and leave
    // the pool empty, while three leave one item to reveal.
    for (const auto& c : cases) {
        UpgradeVisit visit(MaxedExcept(c.open));
        visit.game.Run("wait 1.2");
        const nlohmann::json d = visit.Controller();
        SCOPED_TRACE(d.dump());
        std::vector<std::string> seen = Keys(d["offered"]);
        const std::vector<std::string> pool = Keys(d["pool"]);
        EXPECT_EQ(seen.size(), c.offered);
        EXPECT_EQ(d["rerollShown"], c.rerollShown);
        seen.insert(seen.end(), pool.begin(), pool.end());
        // Compared as sets because the order of the offer and the pool is not fixed. The size of
        // the offer was checked above, before the pool was added to the same list.
        EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()),
                  std::set<std::string>(c.open.begin(), c.open.end()))
            << "the offer and the pool are exactly the items below the top level";
        EXPECT_EQ(d["powerUps"], d["offered"][0]) << "the left item is chosen by itself";
    }
}

TEST(Upgrade, TheRewardedRerollOffersOnlyUnseenItemsOnceAndHidesItsButton) {
    UpgradeVisit visit(MaxedExcept({"Oil Lamp", "Dandelion", "StoryBook"}));
    // Three open items put two on show and keep one in the pool. The first tap comes with no
    // advertisement ready and must leave the button in place for the second.
    visit.game.Run("wait 1.2\nads none\ntap button_Reroll\nwait 0.5");
    const nlohmann::json first = visit.Controller();
    EXPECT_EQ(first["rerollShown"], true) << "no advertisement ready: nothing happens";

    visit.game.Run("ads ready\nwait 1\ntap button_Reroll\nads finish\nwait 1.2");
    const nlohmann::json second = visit.Controller();
    EXPECT_EQ(second["rerollShown"], false);
    EXPECT_EQ(second["pool"].size(), 0u);
    ASSERT_EQ(second["offered"].size(), 1u) << "the one item not yet seen, alone on the left";
    const std::vector<std::string> before = Keys(first["offered"]);
    // The item offered after the reroll must not be one of the first pair; with the pool now
    // empty, there is nothing left for another reroll.
    EXPECT_EQ(std::count(before.begin(), before.end(), second["offered"][0]), 0);
    EXPECT_EQ(second["powerUps"], second["offered"][0]);
}

TEST(Upgrade, CommittingRaisesExactlyTheChosenItemAndTheUpgradeCounterByOne) {
    for (const bool pickRight : {false, true}) {
        SCOPED_TRACE(pickRight ? "right item tapped" : "left item by default");
        UpgradeVisit visit;
        // The counter starts at 3 rather than absent, so the expected 4 shows that the commit adds
        // to the stored value instead of writing a fixed one.
        visit.game.Run("setpref \"Upgrade Level\" int 3\nwait 1.2");
        const nlohmann::json offer = visit.Controller()["offered"];
        const Item& chosen = ItemByKey(offer[pickRight ? 1 : 0]);
        // The left item is chosen by itself, so a tap is needed just for the right one.
        if (pickRight)
            visit.game.Run(std::string("tap ") + chosen.object + "\nwait 0.6");
        visit.game.Run("tap button_Memorize\nwait 1");
        EXPECT_EQ(visit.game.Dump()["activeScene"], "Upgrade") << "the flash runs first";
        visit.game.Run("wait 1.2");
        EXPECT_EQ(visit.game.Dump()["activeScene"], "Game");
        const nlohmann::json prefs = Prefs(visit.game);
        EXPECT_EQ(StoredInt(prefs, "Upgrade Level", 1), 4);
        // `chosen` refers to an entry of kItems, so comparing addresses singles it out: that item
        // goes from 1 to 2 and the other six stay at 1.
        for (const Item& item : kItems)
            EXPECT_EQ(StoredInt(prefs, item.levelKey, 1), &item == &chosen ? 2 : 1) << item.key;
    }
}

TEST(Upgrade, ACommitWithNothingChosenChangesNothing) {
    UpgradeVisit visit;
    visit.game.Run("frames 2");
    ASSERT_EQ(visit.Controller()["choosingPowerups"], false);
    // Calls the handler directly, so the check does not depend on whether the button can be tapped
    // this early.
    visit.Scene().ClickMemorize();
    // Longer than the 2.2 s in which a real commit reaches the next night, so a wrongly started
    // one would show.
    visit.game.Run("wait 2.5");
    EXPECT_EQ(visit.game.Dump()["activeScene"], "Upgrade");
    const nlohmann::json prefs = Prefs(visit.game);
    EXPECT_FALSE(prefs.contains("Upgrade Level"));
    for (const Item& item : kItems)
        EXPECT_FALSE(prefs.contains(item.levelKey)) << item.key;
}

TEST(Upgrade, AnItemRaisedToTheTopIsNotOfferedAgainAndItsNewStatReachesTheNextNight) {
    std::vector<std::string> setup = MaxedExcept({"Oil Lamp", "Charm"});
    // MaxedExcept leaves the lamp's level unset, and this line puts it one below the top, so a
    // single commit takes it from 3 to 4.
    setup.push_back("setpref PREF_KEY_LOCAL_LEVEL_OILLAMP int 3");
    UpgradeVisit visit(setup);
    visit.game.Run("wait 1.2");
    const nlohmann::json offer = visit.Controller()["offered"];
    ASSERT_EQ(offer.size(), 2u);
    // The lamp may be offered on either side. On the left it is already chosen and needs no tap.
    visit.game.Run(offer[0] == "Oil Lamp" ? "frames 1" : "tap object_OilLamp\nwait 0.6");
    visit.game.Run("tap button_Memorize\nwait 2.2");
    ASSERT_EQ(visit.game.Dump()["activeScene"], "Game");
    EXPECT_EQ(ItemManager::instance->OilLamp_Level(), 4);
    EXPECT_FLOAT_EQ(ItemManager::instance->OilLamp_UsageDuration(), 8.0f)
        << "the lamp burns its top-level time in the next night";

    // Returns to the upgrade scene in the same session, so the offer has to reflect the level just
    // raised. Charm was passed over and is the one item still below the top.
    visit.game.engine().Scenes().LoadScene("Upgrade");
    visit.game.Run("wait 1.2");
    const nlohmann::json next = visit.Controller();
    EXPECT_EQ(Keys(next["offered"]), std::vector<std::string>{"Charm"});
    EXPECT_EQ(next["rerollShown"], false);
}
