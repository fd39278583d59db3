/*
 * Fills in the settings of particle systems that the caller owns; nothing is emitted or kept here.
 * The weather presets share Falling for area and lifetime, then add their own rate, speed and
 * colours. Fields a preset does not set keep their earlier values, so a system reused for Rain
 * after Snow would still sway.
 */
#include "content/kit/ParticlePresets.h"

#include "host/render/ParticleSystem.h"

namespace {

// Falling weather starts above the area and lives long enough to cross it.
void Falling(host::ParticleSystem& p, float width, float height, float speed) {
    // Extents are measured from the centre, hence half the width.
    p.shapeExtents = {width * 0.5f, 0.2f, 0.0f};
    // Both lifetime bounds get the same value: a height of 24 at speed 12 gives 2 seconds. The
    // speed must match the middle of the caller's vertical velocity range, or particles vanish
    // early or fall on past the area.
    p.lifetime = glm::vec2(height / speed);
    p.worldSpace = true;
    p.looping = true;
    p.prewarm = true;
}

}  // namespace

void ParticlePresets::Rain(host::ParticleSystem& p, float width, float height) {
    p.sprite = "particle_rain";
    Falling(p, width, height, 12.0f);
    // The rate grows with the width, so the density stays the same: 60 drops a second for 10
    // units, 120 for 20.
    p.rateOverTime = 60.0f * width / 10.0f;
    p.velocityMin = {-0.8f, -12.5f, 0.0f};
    p.velocityMax = {-0.5f, -11.5f, 0.0f};
    p.startSize = {0.08f, 0.11f};
    p.colorStart = {0.75f, 0.85f, 1.0f, 0.7f};
    p.colorEnd = {0.75f, 0.85f, 1.0f, 0.5f};
}

void ParticlePresets::Snow(host::ParticleSystem& p, float width, float height) {
    p.sprite = "particle_snow";
    Falling(p, width, height, 1.2f);
    // The fixed 4 keeps a narrow area from looking empty; a width of 10 gives 10 flakes a second.
    p.rateOverTime = 6.0f * width / 10.0f + 4.0f;
    p.velocityMin = {-0.2f, -1.4f, 0.0f};
    p.velocityMax = {0.2f, -1.0f, 0.0f};
    p.startSize = {0.12f, 0.28f};
    p.swayAmplitude = 0.5f;
    p.swayFrequency = 1.5f;
    p.colorStart = {1.0f, 1.0f, 1.0f, 0.9f};
    p.colorEnd = {1.0f, 1.0f, 1.0f, 0.6f};
}

void ParticlePresets::Leaves(host::ParticleSystem& p, float width, float height) {
    p.sprite = "particle_leaf";
    Falling(p, width, height, 1.6f);
    p.rateOverTime = 2.0f * width / 10.0f + 1.0f;
    p.velocityMin = {0.4f, -1.8f, 0.0f};
    p.velocityMax = {1.2f, -1.4f, 0.0f};
    p.startSize = {0.25f, 0.4f};
    p.swayAmplitude = 1.2f;
    p.swayFrequency = 2.0f;
    p.colorStart = {1.0f, 0.9f, 0.8f, 1.0f};
    p.colorEnd = {0.8f, 0.6f, 0.5f, 0.8f};
}

void ParticlePresets::Clouds(host::ParticleSystem& p, float width, float height) {
    p.sprite = "cloud_1";
    // Clouds are born along a vertical line and drift towards positive x.
    p.shapeExtents = {0.0f, height * 0.5f, 0.0f};
    p.rateOverTime = 0.12f;
    // 0.35 is the middle of the speed range. A width of 14 gives 40 seconds, so at 0.12 a second
    // about five clouds are alive, and prewarming avoids a long empty start.
    p.lifetime = glm::vec2(width / 0.35f);
    p.velocityMin = {0.3f, 0.0f, 0.0f};
    p.velocityMax = {0.4f, 0.0f, 0.0f};
    p.startSize = {3.0f, 4.5f};
    p.colorStart = {1.0f, 1.0f, 1.0f, 0.55f};
    p.colorEnd = {1.0f, 1.0f, 1.0f, 0.35f};
    p.prewarm = true;
}

void ParticlePresets::DandelionSeeds(host::ParticleSystem& p, float width, float height) {
    p.sprite = "particle_seed";
    // Seeds appear anywhere in the area, not at an edge, and fade to full transparency before they
    // end.
    p.shapeExtents = {width * 0.5f, height * 0.5f, 0.0f};
    p.rateOverTime = 3.0f;
    p.lifetime = {4.0f, 6.0f};
    p.velocityMin = {0.2f, 0.15f, 0.0f};
    p.velocityMax = {0.6f, 0.45f, 0.0f};
    p.swayAmplitude = 0.4f;
    p.swayFrequency = 1.2f;
    p.startSize = {0.25f, 0.35f};
    p.colorStart = {1.0f, 1.0f, 1.0f, 0.9f};
    p.colorEnd = {1.0f, 1.0f, 1.0f, 0.0f};
}

void ParticlePresets::StarBurst(host::ParticleSystem& p) {
    p.sprite = "particle_star";
    p.playOnAwake = false;
    p.looping = false;
    // With no rate and no looping the system stays quiet until the burst is asked for.
    p.rateOverTime = 0.0f;
    p.lifetime = {0.6f, 1.0f};
    p.velocityMin = {-3.0f, -1.0f, 0.0f};
    p.velocityMax = {3.0f, 4.0f, 0.0f};
    // The pull bends the burst downwards: a star launched at 4 peaks after about 0.67 seconds,
    // within the longer lifetimes.
    p.acceleration = {0.0f, -6.0f, 0.0f};
    p.startSize = {0.25f, 0.45f};
    p.sizeOverLife = {1.0f, 0.3f};
    p.colorStart = {1.0f, 0.95f, 0.6f, 1.0f};
    p.colorEnd = {1.0f, 0.8f, 0.3f, 0.0f};
}
