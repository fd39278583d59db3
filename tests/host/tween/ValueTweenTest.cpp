/*
 * Checks tweens of a single value, moved by hand: easing, loops, delays, callback order, killing,
 * restarting, and changes to a tween on its way. Most tests build theirs with Tween(), which reads
 * and writes the fixture's float through lambdas, and move it with Run. A tween reads its start
 * value when it starts and not when it is built, so tests may change the float in between. A
 * callback may build, change or kill tweens, including its own, and several tests rest on when
 * that takes effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Random.h"
#include "host/tween/TweenManager.h"

using host::Easing;
using host::LoopType;
using host::TweenState;

namespace {

// A standalone manager and one float property; steps are binary fractions so times are exact.
struct ValueFixture : ::testing::Test {
    // The manager takes this in its constructor, so it has to be declared first.
    host::Random random;
    host::TweenManager tweens{random};
    float value = 0;
    std::vector<std::string> log;

    // Each call makes a new tween on the same float, so two that are active together would
    // overwrite each other's result.
    host::ValueTween<float> Tween() {
        return tweens.Float([this] { return value; }, [this](float v) { value = v; });
    }
    // Run(0.5) makes four updates of 0.125 s. The 1e-9 keeps a rounding error in the sum from
    // adding a fifth.
    void Run(double seconds, float step = 0.125f) {
        for (double t = 0; t < seconds - 1e-9; t += step)
            tweens.Update(step, step);
    }
};

// The shares of the way covered at a quarter and at half of the time. InQuad, for example, gives
// 0.25 * 0.25 = 0.0625 and 0.5 * 0.5 = 0.25.
struct EaseCase {
    Easing easing;
    float atQuarter;
    float atHalf;
};

}  // namespace

TEST_F(ValueFixture, EveryEaseRunsFromStartToEndAlongItsCurve) {
    const EaseCase cases[] = {
        {Easing::Linear, 0.25f, 0.5f},        {Easing::InQuad, 0.0625f, 0.25f},
        {Easing::OutQuad, 0.4375f, 0.75f},    {Easing::InOutQuad, 0.125f, 0.5f},
        {Easing::InCubic, 0.015625f, 0.125f}, {Easing::OutCubic, 0.578125f, 0.875f},
        {Easing::InOutCubic, 0.0625f, 0.5f},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.easing));
        EXPECT_FLOAT_EQ(host::Ease(c.easing, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(host::Ease(c.easing, 1.0f), 1.0f);
        // Going from 2 to 10 makes the distance 8, so a curve that ignored the start value would
        // show up. OutQuad at a quarter of the two seconds must read 2 + 8 * 0.4375 = 5.5.
        value = 2;
        Tween().To(10.0f).Over(2.0f).Ease(c.easing);
        Run(0.5);
        EXPECT_FLOAT_EQ(value, 2 + 8 * c.atQuarter);
        Run(0.5);
        EXPECT_FLOAT_EQ(value, 2 + 8 * c.atHalf);
        Run(1.0);
        EXPECT_FLOAT_EQ(value, 10.0f);
        EXPECT_EQ(tweens.ActiveCount(), 0);
    }
}

TEST_F(ValueFixture, DefaultEaseIsOutQuad) {
    Tween().To(1.0f).Over(1.0f);
    Run(0.5);
    // Halfway in time, the ease-out curve u * (2 - u) gives 0.5 * 1.5 = 0.75, where a linear one
    // would give 0.5.
    EXPECT_FLOAT_EQ(value, 0.75f);
}

namespace {
// The number of steps is the count of finished laps within the listed time, not the number of
// updates.
struct LoopCase {
    int loops;
    LoopType type;
    std::vector<float> valuesEveryHalfSecond;  // after 0.5 s, 1 s, 1.5 s, …
    int steps;
    bool completes;
};
}  // namespace

TEST_F(ValueFixture, LoopModesRepeatOrReverseAndCountTheirSteps) {
    // At the exact end of a lap a restarting tween already shows the start of the next, so it
    // reads 0 there and 1 just after its last lap. A yoyo with an even number of loops ends back
    // at 0. The endless cases run for 4.5 s and 2.5 s, which gives 4 and 2 steps.
    const LoopCase cases[] = {
        {1, LoopType::Restart, {0.5f, 1, 1, 1}, 1, true},
        {3, LoopType::Restart, {0.5f, 0, 0.5f, 0, 0.5f, 1, 1}, 3, true},
        {3, LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0.5f, 1, 1}, 3, true},
        {2, LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0}, 2, true},
        {-1, LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f, 0, 0.5f}, 4, false},
        {-1, LoopType::Restart, {0.5f, 0, 0.5f, 0, 0.5f}, 2, false},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.loops << " loops, yoyo " << (c.type == LoopType::Yoyo));
        value = 0;
        int steps = 0;
        int completions = 0;
        auto t = Tween()
                     .To(1.0f)
                     .Over(1.0f)
                     .Ease(Easing::Linear)
                     .Loops(c.loops, c.type)
                     .OnStep([&] { ++steps; })
                     .OnComplete([&] { ++completions; });
        std::vector<float> seen;
        for (std::size_t i = 0; i < c.valuesEveryHalfSecond.size(); ++i) {
            Run(0.5);
            seen.push_back(value);
        }
        EXPECT_EQ(seen, c.valuesEveryHalfSecond);
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(completions, c.completes ? 1 : 0);
        EXPECT_EQ(t.IsActive(), !c.completes);
        // An endless tween left alive would go on writing the float in the next case and would
        // call lambdas whose counters no longer exist.
        t.Kill();
        tweens.Update(0, 0);
    }
}

TEST_F(ValueFixture, CallbacksOfOneTweenRunInOrderAndStartReadsTheValueAfterTheDelay) {
    auto t = Tween()
                 .To(4.0f)
                 .Over(0.25f)
                 .Delay(0.25f)
                 .Loops(2)
                 .OnStart([&] { log.push_back("start from " + std::to_string(int(value))); })
                 .OnUpdate([&] { log.push_back("update"); })
                 .OnStep([&] { log.push_back("step"); })
                 .OnComplete([&] { log.push_back("complete"); });
    Run(0.125);
    value = 2;  // changed during the delay: the tween starts from here
    // The delay and two loops of 0.25 s end at 0.75 s, so the last updates of this run must log
    // nothing more. On the final update the order is update, step, complete.
    Run(0.875);
    EXPECT_EQ(log, (std::vector<std::string>{"start from 2", "update", "update", "step", "update",
                                             "update", "update", "step", "complete"}));
    EXPECT_EQ(t.State(), TweenState::Completed);
}

TEST_F(ValueFixture, ZeroLengthChangeLandsAtTheNextUpdateEvenWithoutTime) {
    value = 0.3f;
    bool done = false;
    Tween().To(1.0f).OnComplete([&] { done = true; });
    EXPECT_FLOAT_EQ(value, 0.3f);
    EXPECT_FALSE(done);
    // An update with no time at all is enough to start and finish a change without length, which
    // matters when game time stands still.
    tweens.Update(0, 0);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_TRUE(done);
}

TEST_F(ValueFixture, TweensCreatedByACallbackFirstMoveAtTheFollowingUpdate) {
    // The dialog steps: each begins when the previous one completes.
    float width = 0;
    auto widthTween = [&] {
        return tweens.Float([&] { return width; }, [&](float v) { width = v; });
    };
    Tween().To(0.01f).OnComplete([&] {
        log.push_back("height at once");
        widthTween().To(1.0f).Over(0.25f).OnComplete([&] {
            log.push_back("width");
            Tween().To(1.0f).Over(0.25f).OnComplete([&] { log.push_back("height"); });
        });
    });
    // This update finishes the first step and builds the width tween inside the callback. The
    // width must stay 0, because the new tween does not share in the update that created it.
    tweens.Update(0.125f, 0.125f);
    EXPECT_EQ(log, std::vector<std::string>{"height at once"});
    EXPECT_FLOAT_EQ(width, 0.0f);
    // The width takes its full 0.25 s from here. Its callback then builds the last tween, which
    // has not moved yet, so the height still reads 0.01.
    Run(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"height at once", "width"}));
    EXPECT_FLOAT_EQ(value, 0.01f);
    Run(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"height at once", "width", "height"}));
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(ValueFixture, SpeedBasedDurationComesFromTheDistanceAtTheStart) {
    value = 1;
    auto t = Tween().To(7.0f).AtSpeed(3.0f).Ease(Easing::Linear);
    // The duration depends on the start value, so an update without time is used to start the
    // tween first. The distance from 1 to 7 at 3 per second then gives 2 s.
    tweens.Update(0, 0);
    EXPECT_FLOAT_EQ(t.Duration(), 2.0f);
    Run(1.0);
    EXPECT_FLOAT_EQ(value, 4.0f);
    Run(1.0);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(ValueFixture, KillStopsWhereItIsAndKillWithCompleteLandsOnTheEnd) {
    int completions = 0;
    auto stopped =
        Tween().To(1.0f).Over(1.0f).Ease(Easing::Linear).OnComplete([&] { ++completions; });
    Run(0.5);
    stopped.Kill();
    Run(1.0);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(stopped.State(), TweenState::Killed);
    stopped.Restart();
    stopped.Play();
    Run(0.5);
    EXPECT_FLOAT_EQ(value, 0.5f);  // a killed tween stays dead

    auto yoyo = Tween().To(3.0f).Over(1.0f).Loops(2, LoopType::Yoyo).Delay(5).OnComplete([&] {
        ++completions;
    });
    // Two yoyo loops end where they began, so the value stays at the 0.5 it holds now instead of
    // going to 3. The one completion counted is this tween's, as the stopped one called nothing.
    yoyo.Kill(true);  // still in its delay: it starts, then lands where its last loop ends
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(yoyo.State(), TweenState::Completed);
}

TEST_F(ValueFixture, RestartReappliesTheStartAndRewindLeavesItPaused) {
    auto t = Tween().To(1.0f).Over(1.0f).Delay(0.5f).Ease(Easing::Linear);
    // Half a second of delay and half of the one-second change give 0.5.
    Run(1.0);
    EXPECT_FLOAT_EQ(value, 0.5f);

    t.Restart();  // start applied now, the delay waits again
    EXPECT_FLOAT_EQ(value, 0.0f);
    Run(0.5);
    EXPECT_FLOAT_EQ(value, 0.0f);
    Run(0.25);
    EXPECT_FLOAT_EQ(value, 0.25f);

    // Passing false skips the delay, so the next quarter second already moves the value to 0.25.
    t.Restart(false);
    Run(0.25);
    EXPECT_FLOAT_EQ(value, 0.25f);

    t.Rewind();
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    Run(2.0);
    EXPECT_FLOAT_EQ(value, 0.0f);
    t.Play();
    // After the rewind the delay applies again: 0.5 s of waiting and 0.25 s of movement.
    Run(0.75);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(ValueFixture, PausedTweensHoldAndTheSpeedMultiplierScalesTime) {
    auto t = Tween().To(1.0f).Over(1.0f).Ease(Easing::Linear);
    Run(0.25);
    t.Pause();
    Run(1.0);
    EXPECT_FLOAT_EQ(value, 0.25f);
    t.Play();
    t.SetSpeedMultiplier(2);
    // At double speed a quarter second counts as half a second, which takes the value from 0.25 to
    // 0.75.
    Run(0.25);
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(ValueFixture, KillingFromItsOwnUpdateEndsThatUpdate) {
    int updates = 0;
    int completions = 0;
    // The handle is declared first so that the callback can capture it by reference and find the
    // tween in it once it has been assigned.
    host::ValueTween<float> t;
    t = Tween().To(1.0f).Over(0.125f).OnUpdate([&] {
        ++updates;
        t.Kill();
    });
    t.OnComplete([&] { ++completions; });
    // The tween lasts exactly one update, so the same update would also complete it. The kill
    // inside OnUpdate has to prevent that.
    Run(1.0);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(completions, 0);
}

TEST_F(ValueFixture, SnappingBackThenKillingPutsAPatrolAtItsStart) {
    value = 2;
    auto patrol = Tween().To(8.0f).AtSpeed(3).Ease(Easing::Linear).Loops(-1, LoopType::Yoyo);
    // Each leg of 6 units takes 2 s, so after 3.25 s the patrol is 1.25 s into its way back, at 8
    // - 3.75 = 4.25.
    Run(3.25);
    EXPECT_NE(value, 2.0f);
    // Restart writes the start value at once, so the kill right after it freezes the value at 2
    // without another update.
    patrol.Restart();
    patrol.Kill();
    Run(1.0);
    EXPECT_FLOAT_EQ(value, 2.0f);
}

// Each update covers e(dt / 3) of what is left to the aim, e(u) = u (2 - u), because the follow
// restarts its 3 s ease-out from where the camera stands after every update. The aim is taken
// after the move, so a moved target is followed from the next update on.
TEST_F(ValueFixture, CameraFollowCoversTheEasedFractionOfTheRemainingDistance) {
    glm::vec3 camera{0.0f};
    glm::vec3 target{9.0f, -3.0f, 0.0f};
    glm::vec3 aimedAt = target;
    host::ValueTween<glm::vec3> follow =
        tweens.Vector3([&] { return camera; }, [&](glm::vec3 p) { camera = p; }).To(target).Over(3);
    // Runs after every move. Going back to time 0 each time keeps the tween from reaching its 3 s
    // end, so it stays active for as long as it is updated in steps shorter than that.
    follow.OnUpdate([&] {
        follow.ChangeStartValue(camera);
        follow.ChangeEndValue(target);
        follow.Goto(0);
        aimedAt = target;
    });
    const auto e = [](float u) { return u * (2 - u); };
    // Uneven steps, including one of no time, in which the camera must not move. For 0.5 s, u is
    // 1/6 and e is 11/36, so about 31% of the gap is closed.
    const float steps[] = {1.0f / 60, 0.1f, 0.25f, 0.0f, 1.0f / 30, 0.5f};
    for (int round = 0; round < 3; ++round) {
        for (float dt : steps) {
            // Copied before the update, because the callback replaces the aim during it. After the
            // target moves at the end of a round, the next update still heads for the old aim.
            const glm::vec3 aim = aimedAt;
            const glm::vec3 remaining = aim - camera;
            tweens.Update(dt, dt);
            const glm::vec3 expected = aim - remaining * (1 - e(dt / 3));
            EXPECT_NEAR(camera.x, expected.x, 1e-4f);
            EXPECT_NEAR(camera.y, expected.y, 1e-4f);
        }
        target += glm::vec3(-4.0f, 2.0f, 0.0f);  // a moved target: the camera glides to it
    }
    // Each of these 1800 frames closes about 1.1% of what is left, so the camera settles on the
    // target while the tween keeps playing.
    for (int frame = 0; frame < 60 * 30; ++frame)
        tweens.Update(1.0f / 60, 1.0f / 60);
    EXPECT_NEAR(camera.x, target.x, 1e-3f);
    EXPECT_NEAR(camera.y, target.y, 1e-3f);
    EXPECT_TRUE(follow.IsPlaying());
}

TEST_F(ValueFixture, AlphaKeepsTheOtherChannelsAsTheyAreRead) {
    glm::vec4 colour{0.2f, 0.4f, 0.6f, 1.0f};
    tweens.Alpha([&] { return colour; }, [&](glm::vec4 c) { colour = c; })
        .To(0.0f)
        .Over(1)
        .Ease(Easing::Linear);
    Run(0.5);
    // The red changed here must still be there after the next updates, so the colour has to be
    // read afresh for each write. Writing back a copy taken at the start would undo it.
    colour.r = 0.9f;  // someone else tints it meanwhile
    Run(0.25);
    EXPECT_FLOAT_EQ(colour.a, 0.25f);
    EXPECT_FLOAT_EQ(colour.r, 0.9f);
    EXPECT_FLOAT_EQ(colour.b, 0.6f);
}
