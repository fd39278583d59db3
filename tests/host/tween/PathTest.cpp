#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "host/testing/TestWorld.h"
#include "host/tween/TweenManager.h"

using host::testing::TestWorld;

namespace {

// A walker at the origin and a standalone manager stepped in quarter seconds.
struct PathFixture : ::testing::Test {
    TestWorld world;
    host::TweenManager tweens{world.engine().GetRandom()};
    host::Transform& walker = world.Spawn("walker").transform;
    // Segments of 3 units: one second each at 3 units per second.
    std::vector<glm::vec3> points{{3, 0, 0}, {3, 3, 0}, {0, 3, 0}, {0, 3, 3}};
    std::vector<std::pair<int, double>> reached;  // index, seconds
    double now = 0;

    host::PathTween Walk() {
        return tweens.Path(walker, points).AtSpeed(3).OnWaypoint([this](int index) {
            reached.emplace_back(index, now);
        });
    }
    void Run(double seconds, float step = 0.25f) {
        for (double t = 0; t < seconds - 1e-9; t += step) {
            now += step;
            tweens.Update(step, step);
        }
    }
};

}  // namespace

TEST_F(PathFixture, ReportsEveryPointInOrderAtConstantSpeed) {
    bool done = false;
    Walk().OnComplete([&] { done = true; });
    Run(0.5);
    EXPECT_FLOAT_EQ(walker.Position().x, 1.5f);  // no easing: half of the first segment
    Run(4.0);
    const std::vector<std::pair<int, double>> expected{
        {0, 0.25}, {1, 1.0}, {2, 2.0}, {3, 3.0}, {4, 4.0}};
    EXPECT_EQ(reached, expected);
    EXPECT_TRUE(done);
    EXPECT_EQ(walker.Position(), points.back());
}

TEST_F(PathFixture, TheSpeedMultiplierHalvesThePace) {
    auto path = Walk();
    path.SetSpeedMultiplier(0.5f);
    Run(8.0);
    const std::vector<std::pair<int, double>> expected{
        {0, 0.25}, {1, 2.0}, {2, 4.0}, {3, 6.0}, {4, 8.0}};
    EXPECT_EQ(reached, expected);
}

TEST_F(PathFixture, StartsFromWhereTheObjectStandsWhenItFirstMovesAndHoldsWhilePaused) {
    auto path = Walk();
    path.Pause();  // the walk waits for the first press
    walker.SetPosition({-3, 0, 0});
    Run(2.0);
    EXPECT_TRUE(reached.empty());
    EXPECT_EQ(walker.Position(), glm::vec3(-3, 0, 0));
    path.Play();
    Run(1.0);
    EXPECT_EQ(reached.size(), 1u);
    EXPECT_FLOAT_EQ(walker.Position().x, 0.0f);
    path.Pause();
    Run(1.0);
    EXPECT_FLOAT_EQ(walker.Position().x, 0.0f);
    path.Play();
    Run(1.0);
    ASSERT_EQ(reached.size(), 2u);
    EXPECT_EQ(reached[1].first, 1);
}

TEST_F(PathFixture, AWaypointCallbackCanSlowTheRestOfTheWalk) {
    // The end of a night: from the second-to-last point on, the last segment at half speed.
    host::PathTween path;
    path = Walk().OnWaypoint([&](int index) {
        reached.emplace_back(index, now);
        if (index == static_cast<int>(points.size()) - 1)
            path.SetSpeedMultiplier(0.5f);
    });
    Run(6.0);
    ASSERT_EQ(reached.size(), 5u);
    EXPECT_DOUBLE_EQ(reached[3].second, 3.0);
    EXPECT_DOUBLE_EQ(reached[4].second, 5.0);
}

TEST_F(PathFixture, KillingFromAWaypointStopsTheReports) {
    host::PathTween path;
    path = Walk().OnWaypoint([&](int index) {
        reached.emplace_back(index, now);
        if (index == 1)
            path.Kill();
    });
    Run(10.0, 2.5f);  // one update crosses points 1 and 2
    ASSERT_EQ(reached.size(), 2u);
    EXPECT_EQ(reached[1].first, 1);
}

// An enemy's patrol: back and forth forever at 3 units per second, turning at each end.
TEST_F(PathFixture, AYoyoPatrolTurnsExactlyAtBothEnds) {
    walker.SetPosition({1, 0, 0});
    std::vector<glm::vec3> turns;
    tweens.Move(walker)
        .To({7, 0, 0})
        .AtSpeed(3)
        .Ease(host::Easing::Linear)
        .Loops(-1, host::LoopType::Yoyo)
        .OnStep([&] { turns.push_back(walker.Position()); });
    for (int frame = 0; frame < 60 * 11; ++frame) {
        tweens.Update(1.0f / 60, 1.0f / 60);
        ASSERT_GE(walker.Position().x, 1.0f);
        ASSERT_LE(walker.Position().x, 7.0f);
    }
    const glm::vec3 end{7, 0, 0};
    const glm::vec3 start{1, 0, 0};
    EXPECT_EQ(turns, (std::vector<glm::vec3>{end, start, end, start, end}));
}
