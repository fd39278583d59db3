#pragma once
#include "host/Component.h"

namespace host {
class ParticleSystem;
}

// A burst of glitter each time a jar's star comes out of its pool, at the spot it pops from.
class JarOfStar_Sparkle : public host::Component {
  public:
    static constexpr int kDefaultBurst = 10;

    host::ParticleSystem* burst = nullptr;
    int burstCount = kDefaultBurst;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    // The pool puts the star in place right after waking it, so the burst waits for the next
    // update; a copy put away as soon as it is made never bursts.
    bool pending_ = false;
};
