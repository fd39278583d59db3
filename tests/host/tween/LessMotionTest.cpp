#include <gtest/gtest.h>

#include <vector>

#include "host/testing/TestWorld.h"
#include "host/tween/TweenManager.h"

using host::testing::TestWorld;

namespace {

// One manager whose less-motion choice the test flips; frames at 60 Hz.
struct LessMotion : ::testing::Test {
    TestWorld world{7};
    bool lessMotion = true;
    host::TweenManager tweens{world.engine().GetRandom(), &lessMotion};
    float value = 0;

    struct Run {
        std::vector<float> values;
        int completedAtFrame = -1;
    };

    // Every value a tween of `value` to 10 over 0.5 s takes, and the frame it completed in.
    Run Slide(bool decorative, int loops = 1, int frames = 40) {
        value = 0;
        Run run;
        auto slide = tweens.Float([this] { return value; }, [this](float v) { value = v; })
                         .To(10.0f)
                         .Over(0.5f)
                         .Loops(loops, host::LoopType::Yoyo)
                         .Decorative(decorative);
        slide.OnComplete([&run] { run.completedAtFrame = static_cast<int>(run.values.size()); });
        for (int frame = 0; frame < frames; ++frame) {
            tweens.Update(1.0f / 60, 1.0f / 60);
            run.values.push_back(value);
        }
        return run;
    }
};

}  // namespace

// Held still means no value between the start and the end, at the same moments as the moving
// tween: what waits on the completion runs in the same frame either way.
TEST_F(LessMotion, ADecorativeChangeHoldsItsStartAndLandsOnItsEndWhenItCompletes) {
    lessMotion = false;
    const Run moving = Slide(true);
    lessMotion = true;
    const Run held = Slide(true);
    ASSERT_GE(moving.completedAtFrame, 0);
    EXPECT_EQ(held.completedAtFrame, moving.completedAtFrame);
    for (int frame = 0; frame < static_cast<int>(held.values.size()); ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_FLOAT_EQ(held.values[frame], frame < moving.completedAtFrame ? 0.0f : 10.0f);
    }
}

TEST_F(LessMotion, OnlyDecorativeChangesAreHeld) {
    const struct {
        const char* what;
        bool decorative;
        int loops;
        bool moves;
    } cases[] = {
        {"a change the game depends on", false, 1, true},
        {"a decorative slide", true, 1, false},
        {"a pulse that loops forever", true, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Run run = Slide(c.decorative, c.loops, 20);
        const bool moved = run.values[10] > 0.0f && run.values[10] < 10.0f;
        EXPECT_EQ(moved, c.moves);
    }
}

// A shake stands still yet draws its directions as before, so the night's random sequence (and
// so everything the night decides) is the same with the choice on or off.
TEST_F(LessMotion, AShakeStandsStillAndDrawsTheSameRandomNumbers) {
    host::Transform& body = world.Spawn("body").transform;
    body.localPosition = {1.0f, 2.0f, 3.0f};
    auto shake = tweens.ShakePosition(body, 0.5f, {0.2f, 20, 90, false, false});
    while (shake.IsActive()) {
        tweens.Update(1.0f / 60, 1.0f / 60);
        EXPECT_EQ(body.localPosition, glm::vec3(1.0f, 2.0f, 3.0f));
    }
    const float heldNext = world.engine().GetRandom().Range(0.0f, 1.0f);

    TestWorld other{7};
    bool moving = false;
    host::TweenManager otherTweens{other.engine().GetRandom(), &moving};
    host::Transform& otherBody = other.Spawn("body").transform;
    auto otherShake = otherTweens.ShakePosition(otherBody, 0.5f, {0.2f, 20, 90, false, false});
    while (otherShake.IsActive())
        otherTweens.Update(1.0f / 60, 1.0f / 60);
    EXPECT_EQ(heldNext, other.engine().GetRandom().Range(0.0f, 1.0f));
}
