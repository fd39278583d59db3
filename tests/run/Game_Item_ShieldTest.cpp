#include <gtest/gtest.h>

#include "host/Collider.h"
#include "host/Engine.h"
#include "host/testing/TestWorld.h"
#include "run/Game_Item_Shield.h"

namespace {

struct Shield : ::testing::Test {
    host::testing::TestWorld world;
    Game_Item_Shield& shield = world.Spawn("Shield").AddComponent<Game_Item_Shield>();

    host::Collider& Volume(const std::string& tag) {
        host::GameObject& holder = world.Spawn("Enemy");
        host::GameObject& volume = world.engine().CreateObject("Volume", &holder);
        volume.tag = tag;
        return volume.AddComponent<host::BoxCollider>();
    }
};

}  // namespace

// A shield of N hits takes N enemies; the N-th bursts it and leaves it ready for the next bear.
TEST_F(Shield, CountsItsHitsOnEnemiesOnlyAndIsWholeAgainAfterTheLast) {
    shield.totalShieldAmount = 3;
    world.Frames(1);
    ASSERT_EQ(shield.currentShieldAmount, 3) << "full on its first frame";
    const int expected[] = {2, 1, 3, 2};
    for (int left : expected) {
        shield.OnTriggerEnter(Volume("Traps - Spike"));
        shield.OnTriggerEnter(Volume("Enemy"));
        EXPECT_EQ(shield.currentShieldAmount, left);
    }
}
