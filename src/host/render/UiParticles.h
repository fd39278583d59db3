#pragma once
#include <glm/glm.hpp>

#include "host/ui/Graphic.h"

namespace host {

class ParticleSystem;

// Draws the particle system of its own object on the canvas the object sits in, in its place
// among the interface, instead of in the world: a burst that must show over a panel. Particle
// positions count from the object, each world unit `pixelsPerUnit` canvas pixels (up is up);
// the colour and the canvas groups above tint them all. It takes no pointer hits.
class UiParticles : public Graphic {
  public:
    float pixelsPerUnit = 100.0f;

    UiParticles() { raycastTarget = false; }

    const ParticleSystem* System() const;
    bool Raycast(glm::vec2 /*screenPoint*/) const override { return false; }
};

}  // namespace host
