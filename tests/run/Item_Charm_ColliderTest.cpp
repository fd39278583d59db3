/*
 * Sends volumes with different tags into the charm's trigger and reads the roll it leaves in
 * charmtriggerPercentage. Only the tag Enemy causes a new roll.
 */
#include <set>

#include <gtest/gtest.h>

#include "host/Collider.h"
#include "host/Engine.h"
#include "host/testing/TestWorld.h"
#include "run/Item_Charm_Collider.h"

namespace {

struct Charm : ::testing::Test {
    host::testing::TestWorld world;
    Item_Charm_Collider& charm = world.Spawn("Charm").AddComponent<Item_Charm_Collider>();

    host::Collider& Volume(const std::string& tag) {
        host::GameObject& volume = world.Spawn("Volume");
        volume.tag = tag;
        return volume.AddComponent<host::BoxCollider>();
    }
};

}  // namespace

TEST_F(Charm, OnlyEnemiesRollAndRollsRunFromZeroToNinetyNine) {
    // No roll can give -1, so a value still at -1 proves that none of these tags rolled.
    charm.charmtriggerPercentage = -1;
    for (const char* tag : {"Player", "Traps - Spike", "StarCoin", ""})
        charm.OnTriggerEnter(Volume(tag));
    EXPECT_EQ(charm.charmtriggerPercentage, -1);

    host::Collider& enemy = Volume("Enemy");
    std::set<int> rolls;
    // With 2000 rolls over 100 values, missing one is next to impossible, so the full count is a
    // fair demand.
    for (int i = 0; i < 2000; ++i) {
        charm.OnTriggerEnter(enemy);
        rolls.insert(charm.charmtriggerPercentage);
    }
    EXPECT_EQ(rolls.size(), 100u);
    // A hundred distinct whole numbers with lowest 0 and highest 99 leave no gap.
    EXPECT_EQ(*rolls.begin(), 0);
    EXPECT_EQ(*rolls.rbegin(), 99);
}
