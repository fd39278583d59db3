/*
 * Looks the particle system up afresh on each call, keeping no pointer.
 */
#include "host/render/UiParticles.h"

#include "host/GameObject.h"
#include "host/render/ParticleSystem.h"

namespace host {

const ParticleSystem* UiParticles::System() const {
    return gameObject().GetComponent<ParticleSystem>();
}

}  // namespace host
