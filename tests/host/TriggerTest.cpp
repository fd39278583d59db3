/*
 * Checks which collider shapes touch and when the contact callbacks are sent. The fixture places a
 * volume with a collider and a Probe, and the tests move, disable or deactivate it between frames,
 * since contacts are worked out while a frame runs. The last test goes through shape pairs on its
 * own, with a new world for each.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "host/testing/TestWorld.h"

using host::testing::TestWorld;
using Log = std::vector<std::string>;

namespace {
struct TriggerFixture : ::testing::Test {
    TestWorld world;
    Log log;

    // The extent is a radius for a sphere but the full side length for a box, so 1 gives a sphere
    // twice as wide as the box.
    host::GameObject& Volume(const std::string& name, glm::vec3 at, bool sphere, float extent) {
        host::GameObject& o = world.Spawn(name);
        o.transform.localPosition = at;
        if (sphere) {
            o.AddComponent<host::SphereCollider>().radius = extent;
        } else {
            o.AddComponent<host::BoxCollider>().size = glm::vec3(extent);
        }
        o.AddComponent<Probe>(log, name).quietUpdates = true;
        return o;
    }
    // Filters by substring, so an object whose name contains Enter or Exit would let its other
    // callbacks through as well.
    Log Contacts() {
        Log only;
        for (auto& l : log) {
            if (l.find("Enter") != std::string::npos || l.find("Exit") != std::string::npos)
                only.push_back(l);
        }
        return only;
    }
};
}  // namespace

TEST_F(TriggerFixture, ContactBeginsOnceAndEndsWhenApartOnBothObjects) {
    host::GameObject& player = Volume("player", {0, 0, 0}, true, 0.5f);
    Volume("coin", {3, 0, 0}, true, 0.5f);
    world.Frames(2);
    // The distance is now 0.8, less than the two radii of 0.5 together. Of the three frames that
    // follow, only the first may report the contact.
    player.transform.localPosition.x = 2.2f;
    world.Frames(3);
    // Back to a distance of 3, which ends the contact for both objects.
    player.transform.localPosition.x = 0;
    world.Frames(1);
    EXPECT_EQ(Contacts(), (Log{"player.Enter coin", "coin.Enter player", "player.Exit coin",
                               "coin.Exit player"}));
}

TEST_F(TriggerFixture, DisablingOrDeactivatingDropsSilentlyAndReEnablingBeginsAgain) {
    host::GameObject& player = Volume("player", {0, 0, 0}, true, 1.0f);
    // The box reaches from 0 to 1 on the x axis, well inside the player's sphere of radius 1, so
    // they touch without anything moving.
    host::GameObject& mud = Volume("mud", {0.5f, 0, 0}, false, 1.0f);
    world.Frames(1);
    mud.GetComponent<host::BoxCollider>()->SetEnabled(false);
    world.Frames(1);
    mud.GetComponent<host::BoxCollider>()->SetEnabled(true);
    world.Frames(1);
    // Deactivating the whole object is to act like disabling the collider: the contact is
    // forgotten without an Exit, so activating it again reports a new Enter.
    player.SetActive(false);
    world.Frames(1);
    player.SetActive(true);
    world.Frames(1);
    EXPECT_EQ(Contacts(), (Log{"player.Enter mud", "mud.Enter player", "player.Enter mud",
                               "mud.Enter player", "player.Enter mud", "mud.Enter player"}));
}

TEST(TriggerShapes, SphereAndBoxCombinations) {
    struct Case {
        bool aSphere;
        glm::vec3 bAt;
        bool bSphere;
        bool touch;
    };
    // The values lie just either side of touching. In the third case the nearest box corner is at
    // 0.4, 0.4, about 0.57 from the centre and within the radius of 1.
    const Case cases[] = {
        {true, {1.9f, 0, 0}, true, true},  // radii 1 + 1
        {true, {2.1f, 0, 0}, true, false},
        {true, {1.4f, 1.4f, 0}, false, true},   // box corner inside the sphere's reach
        {true, {2.0f, 2.0f, 0}, false, false},  // nearest box corner 1.41 away from the centre
        {false, {1.9f, 1.9f, 0}, false, true},  // two unit-half boxes overlapping at the corner
        {false, {0, 0, 2.1f}, false, false},    // depth counts
    };
    for (const Case& c : cases) {
        TestWorld world;
        std::vector<std::string> log;
        host::GameObject& a = world.Spawn("a");
        if (c.aSphere) {
            a.AddComponent<host::SphereCollider>().radius = 1;
        } else {
            // Size 2 means half a side of 1, the same reach along an axis as the sphere's radius.
            a.AddComponent<host::BoxCollider>().size = glm::vec3(2);
        }
        host::GameObject& b = world.Spawn("b");
        b.transform.localPosition = c.bAt;
        if (c.bSphere) {
            b.AddComponent<host::SphereCollider>().radius = 1;
        } else {
            b.AddComponent<host::BoxCollider>().size = glm::vec3(2);
        }
        // Only b has a probe, so a contact adds a single entry.
        b.AddComponent<Probe>(log, "b").quietUpdates = true;
        world.Frames(1);
        // Without contact the last entry is b.Start. Comparing the last entry therefore relies on
        // contacts being reported after Start within the frame.
        EXPECT_EQ(!log.empty() && log.back() == "b.Enter a", c.touch)
            << "a sphere " << c.aSphere << ", b at " << c.bAt.x << "," << c.bAt.y << "," << c.bAt.z;
    }
}
