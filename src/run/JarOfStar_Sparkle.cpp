/*
 * Enabling arms one burst, the next update emits it, and disabling before then cancels it.
 */
#include "run/JarOfStar_Sparkle.h"

#include "host/render/ParticleSystem.h"

void JarOfStar_Sparkle::OnEnable() {
    pending_ = true;
}

void JarOfStar_Sparkle::OnDisable() {
    pending_ = false;
}

void JarOfStar_Sparkle::Update() {
    if (!pending_)
        return;
    pending_ = false;
    if (burst)
        burst->Emit(burstCount);
}
