/*
 * Checks how the bonus level's star pool picks lanes, places stars and paces them. The fixture
 * builds three lane markers, a parent and a star prefab, then runs one frame so that the pool can
 * set itself up from those fields. Tests then call its lane choice and SpawnStars directly, or
 * start the level and let simulated time pass.
 */
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "host/Engine.h"
#include "host/Prefab.h"
#include "host/render/SpriteRenderer.h"
#include "host/testing/TestWorld.h"
#include "run/Bonus_ObjectPooler.h"
#include "run/Game_StarCoin.h"

namespace {

// Three lanes one unit apart on x; a star's lane shows in where it starts.
struct BonusLanes : ::testing::Test {
    // Must stay the first member, since the initialisers of the parent and the pool spawn into it.
    host::testing::TestWorld world;
    host::GameObject& parent = world.Spawn("BonusStars");
    Bonus_ObjectPooler& pool = world.Spawn("Pool").AddComponent<Bonus_ObjectPooler>();

    BonusLanes() {
        for (int lane = 0; lane < 3; ++lane) {
            host::GameObject& start = world.Spawn("Lane");
            start.transform.localPosition = {static_cast<float>(lane), 0.0f, 0.0f};
            pool.positions.push_back(&start.transform);
        }
        pool.bonus_PooledObject =
            host::Prefab{"Star", [](host::GameObject& root) {
                             auto& picture = root.AddComponent<host::SpriteRenderer>();
                             root.AddComponent<Game_StarCoin>().sprite = &picture;
                         }};
        pool.bonus_ParentObject = &parent;
        // Fewer than the four stars the pacing test has out at once, so the pool has to grow
        // there.
        pool.bonus_PooledAmount = 2;
        world.Frames(1);
    }

    int ActiveStars() const {
        int active = 0;
        // A pooled reference may be empty, so it is tested before the star is asked whether it is
        // active.
        for (const auto& star : pool.bonus_PooledObjects)
            active += star.Get() && star.Get()->ActiveSelf() ? 1 : 0;
        return active;
    }
};

}  // namespace

TEST_F(BonusLanes, LanesMoveToANeighbourOrStayAndNeverSkipTheMiddle) {
    // Seven of the nine pairs: the two missing ones, 0 to 2 and 2 to 0, would jump over the middle
    // lane.
    const std::set<std::pair<int, int>> allowed{{0, 0}, {0, 1}, {1, 0}, {1, 1},
                                                {1, 2}, {2, 1}, {2, 2}};
    std::set<std::pair<int, int>> seen;
    for (int from = 0; from < 3; ++from) {
        // Enough draws from each lane that missing a permitted neighbour by chance is very
        // unlikely.
        for (int i = 0; i < 200; ++i) {
            const int to = Bonus_ObjectPooler::NextLane(from, world.engine().GetRandom());
            EXPECT_TRUE(allowed.count({from, to})) << from << " -> " << to;
            seen.insert({from, to});
        }
    }
    EXPECT_EQ(seen, allowed) << "every neighbour is reachable";
    // The nearest values outside 0 to 2 on either side; both give -1 instead of a lane.
    for (int notALane : {-1, 3})
        EXPECT_EQ(Bonus_ObjectPooler::NextLane(notALane, world.engine().GetRandom()), -1);
}

TEST_F(BonusLanes, EachStarStartsOnItsLaneAndALaneThatIsNoneSpawnsNothing) {
    for (int i = 0; i < 40; ++i) {
        // SpawnStars moves on from the lane in randomIndex and stores the new one there, so the
        // lane must be read before and after.
        const int before = pool.randomIndex;
        pool.SpawnStars();
        const int lane = pool.randomIndex;
        EXPECT_LE(std::abs(lane - before), 1);
        // The newest star is the one at its lane's start.
        bool found = false;
        for (const auto& star : pool.bonus_PooledObjects) {
            host::GameObject* s = star.Get();
            // No frame runs between spawning and this check, so the star has not yet moved off its
            // start at y 0.
            found = found || (s && s->ActiveSelf() &&
                              s->transform.Position().x == static_cast<float>(lane) &&
                              s->transform.Position().y == 0.0f);
        }
        EXPECT_TRUE(found) << "a star starts at lane " << lane;
        // Cleared every round, so that a star from an earlier round cannot pass for the new one.
        pool.ClearPooledObjects();
    }
    // NextLane gives -1 for 5, so no star appears and the index is left as it was.
    pool.randomIndex = 5;
    pool.SpawnStars();
    EXPECT_EQ(ActiveStars(), 0);
    EXPECT_EQ(pool.randomIndex, 5);
}

TEST_F(BonusLanes, StarsComeOneSecondInThenAtThePaceAndStopFreezesThemUntilCleared) {
    pool.StartBonusLevel();
    // Just short of the first second. The next step ends at 1.05 s with one star out, and three
    // more seconds reach 4.05 s, after the stars due at 2, 3 and 4 s.
    world.Seconds(0.95);
    EXPECT_EQ(ActiveStars(), 0);
    world.Seconds(0.1);
    EXPECT_EQ(ActiveStars(), 1);
    // Without the item stats the first level's pace holds: one star a second; the pool grows.
    world.Seconds(3.0);
    EXPECT_EQ(ActiveStars(), 4);
    EXPECT_EQ(pool.bonus_PooledObjects.size(), 4u);
    // The last entry was added when the pool outgrew its first two, and it must hang under the
    // same parent.
    EXPECT_EQ(pool.bonus_PooledObjects.back()->transform.Parent(), &parent.transform);

    pool.StopAnimation();
    std::vector<glm::vec3> frozen;
    for (const auto& star : pool.bonus_PooledObjects)
        frozen.push_back(star->transform.Position());
    world.Seconds(3.0);
    EXPECT_EQ(ActiveStars(), 4) << "no new stars, and none runs out";
    for (std::size_t i = 0; i < frozen.size(); ++i)
        EXPECT_EQ(pool.bonus_PooledObjects[i]->transform.Position(), frozen[i]);
    // Stopping leaves the stars visible where they are; it takes this call to put them away.
    pool.ClearPooledObjects();
    EXPECT_EQ(ActiveStars(), 0);
}
