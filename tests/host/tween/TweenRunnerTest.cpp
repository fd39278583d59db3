/*
 * Checks tweens that an engine drives by itself. Tweens(engine) hands out the manager belonging to
 * that engine, and the test world's frames move it along between Update and LateUpdate. The tests
 * cover that order, game time against real time, and how tweens end with the object they act on or
 * with their engine. The last one steps a manager of its own by hand, to show that the check on
 * the owner works without the engine's help.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/testing/TestWorld.h"
#include "host/tween/TweenRunner.h"

using host::Easing;
using host::Tweens;
using host::testing::TestWorld;

namespace {

// The engine reference points into the world, so the world has to be declared first.
struct RunnerFixture : ::testing::Test {
    TestWorld world;
    host::Engine& engine = world.engine();
    std::vector<std::string> log;
};

// Starts a zero-length change in Update and reads the value in Update and LateUpdate.
struct Fader : host::Component {
    explicit Fader(std::vector<std::string>& log) : log(log) {}
    std::vector<std::string>& log;
    float alpha = 0;
    void Start() override {
        // Without Over the change has no length, yet it waits for the manager's next update. That
        // is why the line logged right after it still reads 0.
        Tweens(engine()).Float([this] { return alpha; }, [this](float a) { alpha = a; }).To(1.0f);
        log.push_back("Start " + std::to_string(alpha));
    }
    void Update() override { log.push_back("Update " + std::to_string(alpha)); }
    void LateUpdate() override { log.push_back("LateUpdate " + std::to_string(alpha)); }
};

}  // namespace

TEST_F(RunnerFixture, TheEngineAppliesTweensBetweenUpdateAndLateUpdate) {
    world.Spawn("fader").AddComponent<Fader>(log);
    world.Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Start 0.000000", "Update 0.000000",
                                             "LateUpdate 1.000000"}));
}

TEST_F(RunnerFixture, GameTimeTweensWaitAtTimeScaleZeroWhileRealTimeOnesRun) {
    float game = 0;
    float real = 0;
    Tweens(engine)
        .Float([&] { return game; }, [&](float v) { game = v; })
        .To(1.0f)
        .Over(2)
        .Delay(1)
        .Ease(Easing::Linear);
    auto realTween = Tweens(engine)
                         .Float([&] { return real; }, [&](float v) { real = v; })
                         .To(1.0f)
                         .Over(2)
                         .Delay(1)
                         .Ease(Easing::Linear)
                         .RealTime();
    // Set after both tweens are built, so from the first frame on game time stands still for one
    // while the other goes on.
    engine.time.timeScale = 0;
    world.Seconds(0.9);
    EXPECT_FLOAT_EQ(real, 0.0f);  // still in its delay
    // Two real seconds are now over: one of delay and one of the two-second change, which gives
    // 0.5.
    world.Seconds(1.1);
    EXPECT_FLOAT_EQ(game, 0.0f);
    EXPECT_NEAR(real, 0.5f, 1e-3f);
    world.Seconds(1.5);
    EXPECT_FALSE(realTween.IsActive());
    EXPECT_FLOAT_EQ(real, 1.0f);

    engine.time.timeScale = 1;
    // The delay of the game-time tween did not move during the 3.5 s at scale zero, so it takes
    // this whole second, and the next one brings the value to 0.5.
    world.Seconds(1.0);
    EXPECT_NEAR(game, 0.0f, 1e-3f);
    world.Seconds(1.0);
    EXPECT_NEAR(game, 0.5f, 1e-3f);
}

TEST_F(RunnerFixture, ATweenWhoseOwnerIsDestroyedNeverRunsItsCallbacksAgain) {
    host::GameObject& enemy = world.Spawn("enemy");
    host::GameObject& sprite = engine.CreateObject("sprite", &enemy);
    int calls = 0;
    auto count = [&] { ++calls; };
    // No owner is named here or for the shake; the transform they act on is enough to end them
    // with its object.
    auto patrol = Tweens(engine)
                      .MoveLocal(enemy.transform)
                      .To({5, 0, 0})
                      .AtSpeed(3)
                      .Loops(-1, host::LoopType::Yoyo)
                      .OnUpdate(count)
                      .OnStep(count);
    // A Float tween knows nothing but its two lambdas, so the owner has to be named. Without it
    // the lambdas would go on using the sprite after it was destroyed along with its parent.
    auto fade = Tweens(engine)
                    .Float([&] { return sprite.transform.localScale.x; },
                           [&](float x) { sprite.transform.localScale.x = x; })
                    .To(0.0f)
                    .Over(5)
                    .Owner(sprite)
                    .OnUpdate(count)
                    .OnComplete(count);
    auto shake = Tweens(engine).ShakePosition(sprite.transform, 3, {}).OnUpdate(count);
    float other = 0;
    // The child drives a plain local float, so it is the sequence's own owner that has to stop it.
    auto blink = Tweens(engine).CreateSequence().Owner(enemy).Append(
        Tweens(engine).Float([&] { return other; }, [&](float v) { other = v; }).To(1).Over(4));
    world.Seconds(1);
    EXPECT_GT(calls, 0);

    engine.Destroy(enemy);
    // A frame passes before the count is taken, so that the destruction has gone through and later
    // calls can be told apart.
    world.Frames(1);
    const int before = calls;
    world.Seconds(5);
    EXPECT_EQ(calls, before);
    // The handles can still be asked for their state after their objects are gone. The fade would
    // have finished within these five seconds, so Killed also shows that it was stopped and not
    // completed.
    for (const host::Tween& t :
         {host::Tween(patrol), host::Tween(fade), host::Tween(shake), host::Tween(blink)})
        EXPECT_EQ(t.State(), host::TweenState::Killed);
    EXPECT_EQ(Tweens(engine).ActiveCount(), 0);
}

TEST_F(RunnerFixture, KillingAnOwnersTweensIsOneCall) {
    host::GameObject& a = world.Spawn("a");
    host::GameObject& b = world.Spawn("b");
    bool completed = false;
    Tweens(engine).Scale(a.transform).To({2, 2, 2}).Over(1).OnComplete([&] { completed = true; });
    Tweens(engine).MoveLocal(a.transform).To({0, 4, 0}).Over(1);
    Tweens(engine).CreateSequence().Append(Tweens(engine).Move(a.transform).To({1, 1, 1}).Over(1));
    auto other = Tweens(engine).Scale(b.transform).To({3, 3, 3}).Over(1);
    world.Frames(3);
    // The scale, the move and the sequence make three. The move inside the sequence is not counted
    // by itself, but its target is what ties the sequence to this object.
    EXPECT_EQ(Tweens(engine).Kill(a), 3);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(other.IsPlaying());
    // With true, the tween lands on its end value instead of stopping after three frames.
    EXPECT_EQ(Tweens(engine).Kill(b, true), 1);
    EXPECT_EQ(b.transform.localScale, glm::vec3(3, 3, 3));
}

TEST(TweenRunner, EachEngineHasItsOwnManagerThatGoesWithIt) {
    auto first = std::make_unique<TestWorld>();
    TestWorld second;
    // This reference points at the manager that goes away with the first world, so it must not be
    // used after the reset below.
    host::TweenManager& firstTweens = Tweens(first->engine());
    EXPECT_EQ(&firstTweens, &Tweens(first->engine()));
    EXPECT_NE(&firstTweens, &Tweens(second.engine()));

    float value = 0;
    firstTweens.Float([&] { return value; }, [&](float v) { value = v; }).To(1).Over(10);
    EXPECT_EQ(firstTweens.ActiveCount(), 1);
    second.Frames(60);
    EXPECT_FLOAT_EQ(value, 0.0f);  // only its own engine drives it

    // The third engine is built after the first is gone and may get the same address, so its empty
    // manager shows that nothing was kept under the old one.
    first.reset();
    TestWorld third;
    EXPECT_EQ(Tweens(third.engine()).ActiveCount(), 0);
    third.Frames(60);
    EXPECT_FLOAT_EQ(value, 0.0f);
}

TEST_F(RunnerFixture, WithoutTheEngineEventTheOwnerCheckStillStopsEverything) {
    // No engine updates this manager; it moves just through the Update calls in this test.
    host::TweenManager alone{engine.GetRandom()};
    host::GameObject& door = world.Spawn("door");
    int calls = 0;
    auto flicker = alone.CreateSequence()
                       .Append(alone.Scale(door.transform).To({2, 2, 2}).Over(0.25f))
                       .Append(alone.Scale(door.transform).To({1, 1, 1}).Over(0.25f))
                       .AppendCallback([&] { ++calls; })
                       .Loops(-1);
    auto slide = alone.MoveLocal(door.transform).To({5, 0, 0}).Over(1).OnUpdate([&] { ++calls; });
    // Three quarter seconds are one and a half laps of the 0.5 s sequence, and the one-second
    // slide is still under way.
    for (int i = 0; i < 3; ++i)
        alone.Update(0.25f, 0.25f);
    engine.Destroy(door);
    world.Frames(1);
    // Asked before this manager has had another update, so the handle itself has to notice that
    // the owner is gone.
    EXPECT_FALSE(slide.IsActive());
    const int before = calls;
    // Eight updates are 2 s. Starting halfway through a lap, they pass four lap ends, hence the
    // four calls.
    for (int i = 0; i < 8; ++i)
        alone.Update(0.25f, 0.25f);  // the sequence replays; its children must not touch the door
    EXPECT_EQ(calls, before + 4);    // only the callback step, once a lap
    // None of these may bring the slide back or complete it. The restarted sequence gets a quarter
    // second, which is short of its callback at 0.5 s, so the count must stay as it was.
    flicker.Restart();
    slide.Restart();
    slide.Kill(true);
    alone.Update(0.25f, 0.25f);
    EXPECT_EQ(calls, before + 4);
}
