/*
 * Keeps a list of live particles and advances it by a time step: Update passes the frame's delta
 * to Simulate, which ages, moves and removes particles, then spawns new ones while emission is on.
 * Play and Stop switch the emission, while Emit spawns at once whether or not it is on. ColorAt,
 * SizeAt and WorldPosition derive a particle's look and place from its stored state without
 * changing it.
 */
#include "host/render/ParticleSystem.h"

#include <cmath>

#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/render/LiveList.h"

namespace host {

void ParticleSystem::Awake() {
    if (playOnAwake)
        Play();
}

// An engine torn down without disabling its objects must not leave this behind in the list.
ParticleSystem::~ParticleSystem() {
    LiveList<ParticleSystem>::Remove(this);
}

void ParticleSystem::OnEnable() {
    LiveList<ParticleSystem>::Add(this);
}

void ParticleSystem::OnDisable() {
    LiveList<ParticleSystem>::Remove(this);
}

void ParticleSystem::Play() {
    const bool fresh = particles_.empty();
    emitting_ = true;
    emitClock_ = 0.0f;
    // Runs one longest lifetime in small steps, so the ages are already spread out; with
    // lifetime.y at 3 that is about 90 steps.
    if (fresh && prewarm && looping) {
        constexpr float kStep = 1.0f / 30.0f;
        for (float t = 0.0f; t < lifetime.y; t += kStep)
            Simulate(kStep);
    }
}

void ParticleSystem::Stop() {
    emitting_ = false;
    emitBacklog_ = 0.0f;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        Spawn();
}

void ParticleSystem::Spawn() {
    // At the cap the spawn is dropped, not postponed: Simulate has already taken it off the
    // backlog.
    if (static_cast<int>(particles_.size()) >= maxParticles)
        return;
    Random& random = engine().GetRandom();
    // Orders the two bounds first, so a minimum set above its maximum still gives a valid range.
    auto between = [&random](float a, float b) {
        return random.Range(std::min(a, b), std::max(a, b));
    };
    Particle p;
    const glm::vec3 offset{between(-shapeExtents.x, shapeExtents.x),
                           between(-shapeExtents.y, shapeExtents.y),
                           between(-shapeExtents.z, shapeExtents.z)};
    p.position = worldSpace ? transform().Position() + offset : offset;
    p.velocity = {between(velocityMin.x, velocityMax.x), between(velocityMin.y, velocityMax.y),
                  between(velocityMin.z, velocityMax.z)};
    p.lifetime = between(lifetime.x, lifetime.y);
    p.size = between(startSize.x, startSize.y);
    p.phase = between(0.0f, 6.2831853f);
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f)
        return;
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity += acceleration * seconds;
        p.position += p.velocity * seconds;
        if (swayAmplitude != 0.0f)
            p.position.x += std::sin(p.phase + p.age * swayFrequency) * swayAmplitude * seconds;
    }
    // Expired particles go before spawning, which frees their room under maxParticles; new ones
    // first move in the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting_)
        return;
    emitClock_ += seconds;
    // Carries fractions between steps: at 10 per second, a 0.25 s step owes 2.5, spawns two and
    // keeps 0.5.
    emitBacklog_ += rateOverTime * seconds;
    while (emitBacklog_ >= 1.0f) {
        emitBacklog_ -= 1.0f;
        Spawn();
    }
    if (!looping && emitClock_ >= duration)
        Stop();
}

void ParticleSystem::Update() {
    Simulate(useUnscaledTime ? static_cast<float>(engine().time.unscaledDeltaTime)
                             : static_cast<float>(engine().time.deltaTime));
}

glm::vec4 ParticleSystem::ColorAt(const Particle& p) const {
    return glm::mix(colorStart, colorEnd, glm::clamp(p.Life(), 0.0f, 1.0f));
}

float ParticleSystem::SizeAt(const Particle& p) const {
    return p.size * glm::mix(sizeOverLife.x, sizeOverLife.y, glm::clamp(p.Life(), 0.0f, 1.0f));
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return worldSpace ? p.position : transform().TransformPoint(p.position);
}

}  // namespace host
