/*
 * Runs ItemManager and its seven stat components through levels kept in prefs, and checks the
 * stats the manager reports. Each test stores levels if it needs any, spawns the manager, then
 * runs a frame, because the stats stay at zero until the first announcement. After that the stats
 * move only when an announcement reaches the components: at the start, with a newly active scene
 * or on a reset. The level itself is stored as soon as an item is upgraded, so level and stat can
 * differ for a while.
 */
#include <gtest/gtest.h>

#include "core/ItemManager.h"
#include "core/Item_Charm.h"
#include "core/Item_Clover.h"
#include "core/Item_Dandelion.h"
#include "core/Item_JarOfStars.h"
#include "core/Item_OilLamp.h"
#include "core/Item_StoryBook.h"
#include "core/Item_Teddy.h"
#include "core/PrefKeys.h"
#include "host/Engine.h"
#include "tests/support/PlayerWorld.h"

using host::Prefs;

namespace {

// Tests loop over these to put all the items on the same level, so that one row of expected stats
// covers them together.
const char* const kLevelKeys[] = {
    PrefKeys::PREF_KEY_LOCAL_LEVEL_TEDDY,      PrefKeys::PREF_KEY_LOCAL_LEVEL_OILLAMP,
    PrefKeys::PREF_KEY_LOCAL_LEVEL_JAROFSTARS, PrefKeys::PREF_KEY_LOCAL_LEVEL_DANDELION,
    PrefKeys::PREF_KEY_LOCAL_LEVEL_STORYBOOK,  PrefKeys::PREF_KEY_LOCAL_LEVEL_CLOVER,
    PrefKeys::PREF_KEY_LOCAL_LEVEL_CHARM};

// The manager with its seven stat components on one persistent object, as the boot makes it.
ItemManager& SpawnItems(PlayerWorld& w) {
    host::GameObject& object = w.world.Spawn("ItemManager");
    auto& manager = object.AddComponent<ItemManager>();
    object.AddComponent<Item_Teddy>();
    object.AddComponent<Item_OilLamp>();
    object.AddComponent<Item_JarOfStars>();
    object.AddComponent<Item_Dandelion>();
    object.AddComponent<Item_StoryBook>();
    object.AddComponent<Item_Clover>();
    object.AddComponent<Item_Charm>();
    return manager;
}

// Filled by position, so the field order has to match the value order in kLevel1 and kLevel4. The
// integer fields are compared exactly, the floats with gtest's float tolerance.
struct Stats {
    float teddy, lamp;
    int jar;
    float dandelion, book;
    int clover, charm;
};

void ExpectStats(const ItemManager& m, const Stats& s, const std::string& what) {
    EXPECT_FLOAT_EQ(m.Teddy_ShieldRadius(), s.teddy) << what;
    EXPECT_FLOAT_EQ(m.OilLamp_UsageDuration(), s.lamp) << what;
    EXPECT_EQ(m.JarOfStar_TotalStars(), s.jar) << what;
    EXPECT_FLOAT_EQ(m.Dandelion_StarSpawnRate(), s.dandelion) << what;
    EXPECT_FLOAT_EQ(m.StoryBook_FearEndurance(), s.book) << what;
    EXPECT_EQ(m.Clover_Percentage(), s.clover) << what;
    EXPECT_EQ(m.Charm_Percentage(), s.charm) << what;
}

const Stats kLevel1{0.14f, 5, 4, 1.0f, 3, 60, 5};
// Not every stat grows with the level: from level 1 to level 4 teddy falls from 0.14 to 0.1 and
// dandelion from 1.0 to 0.4, while the other five rise.
const Stats kLevel4{0.1f, 8, 10, 0.4f, 6, 100, 30};

// The scene builds nothing. The frame after the load lets the scene change reach the stat
// components before the caller looks at them.
void LoadEmptyScene(PlayerWorld& w, const std::string& name) {
    w.world.LoadScene(name, [](host::Engine&, host::Scene&) {});
    w.world.Frames(1);
}

}  // namespace

TEST(ItemManager, AFreshInstallAnnouncesLevelOneStatsAndStoresThem) {
    PlayerWorld w;
    ItemManager& m = SpawnItems(w);
    // No frame has run yet, so the zeros show that adding the components alone works out no stat.
    ExpectStats(m, {0, 0, 0, 0, 0, 0, 0}, "before the first announcement");
    w.world.Frames(1);
    ExpectStats(m, kLevel1, "after start");
    EXPECT_EQ(m.Teddy_Level(), 1);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(PrefKeys::PREF_KEY_LOCAL_SHIELD_TEDDY), 0.14f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(PrefKeys::PREF_KEY_LOCAL_USAGE_OILLAMP), 5.0f);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::PREF_KEY_LOCAL_TOTALSTARS_JAROFSTARS), 4);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(PrefKeys::PREF_KEY_LOCAL_PICKUP_DANDELION), 1.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(PrefKeys::PREF_KEY_LOCAL_FEARENDURANCE_STORYBOOK), 3.0f);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::PREF_KEY_LOCAL_PERCENTAGE_CLOVER), 60);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::PREF_KEY_LOCAL_PERCENTAGE_CHARM), 5);
    EXPECT_EQ(m.GetItemDictionary().size(), 7u);
    // The dictionary is keyed by the spaced item names that UpgradeItem takes, not by the pref
    // keys.
    EXPECT_EQ(m.GetItemDictionary().at("Jar Of Stars"), 1);
}

TEST(ItemManager, StoredLevelsOutsideOneToThreeGiveTheLevelFourColumn) {
    // Two values lie at or below zero and two at four or above. The world is new in each round, so
    // no stat can carry over from the round before.
    for (const int stored : {0, 4, 7, -2}) {
        PlayerWorld w;
        for (const char* key : kLevelKeys)
            Prefs::SetInt(key, stored);
        ItemManager& m = SpawnItems(w);
        w.world.Frames(1);
        ExpectStats(m, kLevel4, "stored level " + std::to_string(stored));
        EXPECT_EQ(m.Charm_Level(), stored) << "levels are kept as stored";
    }
}

TEST(ItemManager, AnUpgradeIsStoredAtOnceButItsStatChangesWithTheNextActiveScene) {
    PlayerWorld w;
    // Starting at 3 makes the upgrade visible in the stat: level 3 gives a duration of 7, level 4
    // gives 8.
    Prefs::SetInt(PrefKeys::PREF_KEY_LOCAL_LEVEL_OILLAMP, 3);
    ItemManager& m = SpawnItems(w);
    w.world.Frames(1);
    m.UpgradeItem("Oil Lamp");
    EXPECT_EQ(Prefs::GetInt(PrefKeys::PREF_KEY_LOCAL_LEVEL_OILLAMP), 4);
    EXPECT_EQ(m.OilLamp_Level(), 4);
    EXPECT_EQ(m.GetItemDictionary().at("Oil Lamp"), 4);
    // Still the level 3 duration, although prefs, manager and dictionary already say 4.
    EXPECT_FLOAT_EQ(m.OilLamp_UsageDuration(), 7.0f);
    LoadEmptyScene(w, "Game");
    EXPECT_FLOAT_EQ(m.OilLamp_UsageDuration(), 8.0f);
}

TEST(ItemManager, OnlyTheExactItemNamesUpgrade) {
    PlayerWorld w;
    ItemManager& m = SpawnItems(w);
    w.world.Frames(1);
    // The start has itself written stats to the store. Committing them first means that a pending
    // write seen below could only come from one of the wrong names.
    w.store.Commit();
    for (const char* wrong : {"oil lamp", "OilLamp", "Oil  Lamp", "Oil Lamp ", "", "Jar of Stars"})
        m.UpgradeItem(wrong);
    EXPECT_FALSE(w.store.HasPendingWrites());
    EXPECT_EQ(m.OilLamp_Level(), 1);
    for (const char* right :
         {"Teddy", "Oil Lamp", "Jar Of Stars", "Dandelion", "StoryBook", "Clover", "Charm"})
        m.UpgradeItem(right);
    // Each item began at level 1 and was upgraded once, hence 2.
    for (const char* key : kLevelKeys)
        EXPECT_EQ(Prefs::GetInt(key), 2) << key;
}

TEST(ItemManager, ResettingSetsEveryLevelToOneAndTheStatsBackAtOnce) {
    PlayerWorld w;
    for (const char* key : kLevelKeys)
        Prefs::SetInt(key, 4);
    ItemManager& m = SpawnItems(w);
    w.world.Frames(1);
    ExpectStats(m, kLevel4, "stored level 4");
    m.ResetItemLevels();
    // No frame runs between the reset and this check, so the reset has to bring the stats up to
    // date within the call.
    ExpectStats(m, kLevel1, "after the reset");
    for (const char* key : kLevelKeys)
        EXPECT_EQ(Prefs::GetInt(key), 1) << key;
}

TEST(ItemManager, ADisabledStatComponentKeepsItsStatUntilItHearsAgain) {
    PlayerWorld w;
    ItemManager& m = SpawnItems(w);
    w.world.Frames(1);
    auto* lamp = m.GetComponent<Item_OilLamp>();
    lamp->SetEnabled(false);
    // Written straight to prefs, so nothing tells the components about it until a scene is loaded.
    Prefs::SetInt(PrefKeys::PREF_KEY_LOCAL_LEVEL_OILLAMP, 2);
    LoadEmptyScene(w, "Upgrade");
    // The scene load announced level 2, but the disabled lamp did not take it and keeps level 1
    // with its duration of 5.
    EXPECT_FLOAT_EQ(m.OilLamp_UsageDuration(), 5.0f);
    EXPECT_EQ(lamp->oilLamp_Level, 1);
    lamp->SetEnabled(true);
    LoadEmptyScene(w, "Game");
    EXPECT_FLOAT_EQ(m.OilLamp_UsageDuration(), 6.0f);
    EXPECT_EQ(lamp->oilLamp_Level, 2);
}

TEST(ItemManager, ADuplicateManagerGoesAndTheAnnouncementOutlivesNoComponent) {
    {
        PlayerWorld w;
        ItemManager& first = SpawnItems(w);
        w.world.Frames(1);
        // A Ref rather than a plain reference, because the second manager is destroyed and the Ref
        // then tests false.
        host::Ref<ItemManager> second(&SpawnItems(w));
        w.world.Frames(1);
        EXPECT_FALSE(second);
        EXPECT_EQ(ItemManager::instance.Get(), &first);
    }
    // SetItemStats is static and lives longer than the world in the block above, so a listener
    // left in it would point to a freed component.
    EXPECT_EQ(ItemManager::SetItemStats.ListenerCount(), 0u)
        << "components freed with their engine leave no listener behind";
    // Raising with no listeners has to be harmless.
    ItemManager::SetItemStats.Raise();
}
