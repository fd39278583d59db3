#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "host/Component.h"
#include "host/render/Particle.h"

namespace host {

// Emits pictures from a box around its object at a steady rate; each particle moves with its
// own velocity under a constant acceleration, sways sideways, and changes size and colour over
// its life. Stop ends the emission and lets live particles finish; Clear removes them.
class ParticleSystem : public Component {
  public:
    std::string sprite = "particle_dot";
    int sortingOrder = 0;
    bool playOnAwake = true;
    // Play starts it as if it had already run for a whole lifetime (weather already falling),
    // unless particles of it are still alive.
    bool prewarm = false;
    bool looping = true;
    float duration = 5.0f;  // seconds of emission when not looping
    float rateOverTime = 10.0f;
    int maxParticles = 300;
    glm::vec2 lifetime{2.0f, 3.0f};  // min, max seconds
    glm::vec3 velocityMin{0.0f, 1.0f, 0.0f};
    glm::vec3 velocityMax{0.0f, 1.0f, 0.0f};
    glm::vec3 acceleration{0.0f};
    glm::vec2 startSize{0.1f, 0.2f};     // min, max world units
    glm::vec2 sizeOverLife{1.0f, 1.0f};  // multiplier at birth, at death
    glm::vec4 colorStart{1.0f};
    glm::vec4 colorEnd{1.0f, 1.0f, 1.0f, 0.0f};
    glm::vec3 shapeExtents{0.0f};  // half sizes of the emission box
    float swayAmplitude = 0.0f;    // world units per second of sideways drift
    float swayFrequency = 1.0f;    // radians per second
    bool worldSpace = true;
    bool useUnscaledTime = false;

    void Play();
    void Stop();
    void Clear();
    void Emit(int count);
    // Emitting, or particles still alive.
    bool IsPlaying() const { return emitting_ || !particles_.empty(); }
    bool IsEmitting() const { return emitting_; }
    std::size_t ParticleCount() const { return particles_.size(); }
    const std::vector<Particle>& Particles() const { return particles_; }

    glm::vec4 ColorAt(const Particle& p) const;
    float SizeAt(const Particle& p) const;
    glm::vec3 WorldPosition(const Particle& p) const;
    // Runs the simulation on by `seconds` (Update does it with the frame's delta).
    void Simulate(float seconds);

    void Awake() override;
    ~ParticleSystem() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void Spawn();

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float emitClock_ = 0.0f;    // seconds since the emission started
    float emitBacklog_ = 0.0f;  // fractional particles owed to the rate
};

}  // namespace host
