#include "host/FrameTimer.h"

#include <gtest/gtest.h>

#include "host/testing/TestWorld.h"

using Clock = std::chrono::steady_clock;

namespace {

// A steady clock moved by hand.
struct HandClock {
    Clock::time_point now{};
    host::FrameTimer Timer() {
        return host::FrameTimer([this] { return now; });
    }
    void Pass(double seconds) {
        now += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    }
};

}  // namespace

TEST(FrameTimer, AFrameLastsAsLongAsRealTimeUpToATenthOfASecond) {
    const struct {
        double real, frame;
    } cases[] = {{1.0 / 60, 1.0 / 60}, {0.0, 0.0}, {0.1, 0.1}, {0.25, 0.1}, {30.0, 0.1}};
    HandClock clock;
    host::FrameTimer timer = clock.Timer();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.real);
        clock.Pass(c.real);
        EXPECT_NEAR(timer.Next(), c.frame, 1e-9);
    }
}

// After a stall of three seconds the game moves on by one tenth: a call due in half a second
// still waits, and the frames after run at their real length again.
TEST(FrameTimer, AStallMovesGameTimeOnByOneLongFrame) {
    HandClock clock;
    host::FrameTimer timer = clock.Timer();
    host::testing::TestWorld world;
    bool called = false;
    struct Owner : host::Component {};
    world.Spawn().AddComponent<Owner>().Invoke("Due", 0.5f, [&] { called = true; });
    clock.Pass(3.0);
    world.engine().Tick(timer.Next());
    EXPECT_FALSE(called);
    EXPECT_NEAR(world.engine().time.time, 0.1, 1e-6);
    for (int i = 0; i < 30; ++i) {
        clock.Pass(1.0 / 60);
        world.engine().Tick(timer.Next());
    }
    EXPECT_TRUE(called);
}
