#pragma once
#include "host/render/Picture.h"

// The things of the night: items to pick up, star coins, the shield, the bonus flyer and the
// small pictures particles are made of.
class ArtItems {
  public:
    static host::Picture OilLamp(bool lit);
    static host::Picture TeddyBear();
    static host::Picture Flower();
    static host::Picture JarOfStars();
    static host::Picture StarCoin();
    static host::Picture ShieldBubble();
    static host::Picture BonusFlyer();
    // Particles: a soft dot, a star, a raindrop, a snowflake, a leaf, a dandelion seed.
    static host::Picture ParticleDot();
    static host::Picture ParticleStar();
    static host::Picture ParticleRain();
    static host::Picture ParticleSnow();
    static host::Picture ParticleLeaf();
    static host::Picture ParticleSeed();
};
