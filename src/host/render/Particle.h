#pragma once
#include <glm/glm.hpp>

namespace host {

// One live particle of a ParticleSystem.
struct Particle {
    glm::vec3 position{0.0f};  // world, or relative to the system when it simulates locally
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;   // world units at birth
    float phase = 0.0f;  // offset of the sideways sway, radians

    float Life() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

}  // namespace host
