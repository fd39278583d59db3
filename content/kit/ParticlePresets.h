#pragma once

namespace host {
class ParticleSystem;
}

// Ready settings for the particle effects of the night: three kinds of weather, drifting
// clouds, dandelion seeds and the burst of stars. Each fills an existing system; `width` and
// `height` are the area (world units) the effect covers around its object.
class ParticlePresets {
  public:
    static void Rain(host::ParticleSystem& p, float width, float height);
    static void Snow(host::ParticleSystem& p, float width, float height);
    static void Leaves(host::ParticleSystem& p, float width, float height);
    static void Clouds(host::ParticleSystem& p, float width, float height);
    static void DandelionSeeds(host::ParticleSystem& p, float width, float height);
    // A one-off burst: call Emit (or Play) when it should go off.
    static void StarBurst(host::ParticleSystem& p);
};
