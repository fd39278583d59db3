/*
 * Checks position shakes by recording where a body is after each frame and comparing that trail
 * with its resting place. Shake runs one shake to its end and returns the trail, and the tests
 * look at its reach, its repeatability, the fading and the rounding. The random numbers come from
 * the world's generator, so worlds built alike shake alike.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/testing/TestWorld.h"
#include "host/tween/TweenManager.h"

using host::testing::TestWorld;

namespace {

struct ShakeFixture : ::testing::Test {
    TestWorld world{7};
    host::TweenManager tweens{world.engine().GetRandom()};
    host::Transform& body = world.Spawn("body").transform;
    const glm::vec3 rest{2.5f, -1.0f, 4.0f};

    // Every position the shake passes through, frame by frame at 60 Hz.
    std::vector<glm::vec3> Shake(host::ShakeSettings settings, float seconds = 0.5f) {
        // Each shake starts from the same place, so a test can run several and measure them all
        // against rest.
        body.localPosition = rest;
        auto shake = tweens.ShakePosition(body, seconds, settings);
        std::vector<glm::vec3> trail;
        while (shake.IsActive()) {
            tweens.Update(1.0f / 60, 1.0f / 60);
            trail.push_back(body.localPosition);
        }
        return trail;
    }
};

// The first value is the strength; the last two switch on snapping and fading out.
const host::ShakeSettings kHit{0.1f, 20, 90, false, false};

}  // namespace

TEST_F(ShakeFixture, StaysWithinTheStrengthInThePlaneAndEndsAtRest) {
    const auto trail = Shake(kHit);
    // Half a second at 60 Hz is 30 frames, and one more or less is allowed for rounding in the sum
    // of 1/60 steps.
    EXPECT_NEAR(trail.size(), 30u, 1u);
    float widest = 0;
    for (const glm::vec3& p : trail) {
        EXPECT_FLOAT_EQ(p.z, rest.z);
        widest = std::max(widest, glm::length(p - rest));
    }
    EXPECT_LE(widest, 0.1f + 1e-5f);
    EXPECT_GT(widest, 0.05f);
    EXPECT_EQ(trail.back(), rest);
}

TEST_F(ShakeFixture, TheSameSeedShakesTheSameWay) {
    const auto first = Shake(kHit);
    // A second world with the same 7 as the fixture's, so its generator gives the same numbers to
    // a shake with the same settings.
    TestWorld other{7};
    host::TweenManager otherTweens{other.engine().GetRandom()};
    host::Transform& twin = other.Spawn("twin").transform;
    twin.localPosition = rest;
    otherTweens.ShakePosition(twin, 0.5f, kHit);
    for (const glm::vec3& expected : first) {
        otherTweens.Update(1.0f / 60, 1.0f / 60);
        EXPECT_EQ(twin.localPosition, expected);
    }
}

TEST_F(ShakeFixture, FadeOutShrinksTheSwingsAndSnappingRoundsThem) {
    const auto faded = Shake({1.0f, 10, 90, false, true}, 2.0f);
    float lateWidest = 0;
    // Looks at the last quarter of the frames, where the swings must have dropped below 0.3 of a
    // strength of 1.
    for (std::size_t i = faded.size() * 3 / 4; i < faded.size(); ++i)
        lateWidest = std::max(lateWidest, glm::length(faded[i] - rest));
    EXPECT_LT(lateWidest, 0.3f);

    const auto snapped = Shake({3.0f, 10, 90, true, false}, 1.0f);
    // The last frame is left out because it is the resting place, whose x of 2.5 is not whole.
    // That also shows that the position itself is rounded, not the offset from rest.
    for (std::size_t i = 0; i + 1 < snapped.size(); ++i) {
        EXPECT_EQ(snapped[i].x, std::round(snapped[i].x));
        EXPECT_EQ(snapped[i].y, std::round(snapped[i].y));
    }
    EXPECT_EQ(snapped.back(), rest);
}
