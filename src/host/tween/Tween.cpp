/*
 * Forwards control calls to the core that copies of a handle share; an empty handle ignores them.
 */
#include "host/tween/Tween.h"

namespace host {

void Tween::Pause() {
    if (core_)
        core_->Pause();
}

void Tween::Play() {
    if (core_)
        core_->Play();
}

// Completing a tween that has not started begins it first, so its start callback still runs.
void Tween::Kill(bool complete) {
    if (core_)
        core_->Kill(complete);
}

void Tween::Restart(bool includeDelay) {
    if (core_)
        core_->Restart(includeDelay);
}

void Tween::Rewind() {
    if (core_)
        core_->Rewind();
}

void Tween::Goto(float seconds) {
    if (core_)
        core_->Goto(seconds);
}

void Tween::SetSpeedMultiplier(float multiplier) {
    if (core_)
        core_->speedMultiplier = multiplier;
}

}  // namespace host
