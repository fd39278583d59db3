#include <gtest/gtest.h>

#include <algorithm>

#include "host/GameObject.h"
#include "host/render/ParticleSystem.h"
#include "host/testing/TestWorld.h"

namespace {
// Weather that falls for three seconds, started by a call rather than when it wakes.
host::ParticleSystem& Rain(host::testing::TestWorld& world) {
    auto& rain = world.Spawn("Rain").AddComponent<host::ParticleSystem>();
    rain.playOnAwake = false;
    rain.prewarm = true;
    rain.rateOverTime = 20.0f;
    rain.lifetime = {3.0f, 3.0f};
    rain.velocityMin = rain.velocityMax = {0.0f, -4.0f, 0.0f};
    return rain;
}

float OldestAge(const host::ParticleSystem& system) {
    float oldest = 0.0f;
    for (const host::Particle& p : system.Particles())
        oldest = std::max(oldest, p.age);
    return oldest;
}
}  // namespace

TEST(ParticleSystem, PrewarmedWeatherPlayedLaterStartsAlreadyFallingAndOnlyOnce) {
    host::testing::TestWorld world;
    host::ParticleSystem& rain = Rain(world);
    world.Frames(1);
    EXPECT_EQ(rain.ParticleCount(), 0u) << "nothing before it is played";

    rain.Play();
    EXPECT_GT(OldestAge(rain), 2.5f) << "drops already a lifetime down their fall";
    const std::size_t full = rain.ParticleCount();
    EXPECT_NEAR(static_cast<double>(full), 60.0, 3.0);

    rain.Play();  // again while it falls: it does not fill up a second time
    EXPECT_EQ(rain.ParticleCount(), full);
}
