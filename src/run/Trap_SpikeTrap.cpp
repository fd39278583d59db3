/*
 * Switches the spikes' collider on and off from the frame events of their animation. Awake hooks
 * the animator on the same object, OnAnimationEvent turns event names into OpenTrap or CloseTrap,
 * and Animation builds the clip set that raises those names. Both sides share kOpenEvent and
 * kCloseEvent, so the collider follows the animation and not the "Release" flag directly.
 */
#include "run/Trap_SpikeTrap.h"

#include <memory>

#include "host/Collider.h"
#include "host/GameObject.h"
#include "host/anim/Animator.h"

namespace {
constexpr float kFramesPerSecond = 12.0f;
}  // namespace

void Trap_SpikeTrap::OpenTrap() {
    if (trapCollider)
        trapCollider->SetEnabled(true);
}

void Trap_SpikeTrap::CloseTrap() {
    if (trapCollider)
        trapCollider->SetEnabled(false);
}

void Trap_SpikeTrap::Awake() {
    listenedTo_ = GetComponent<host::Animator>();
    // The callback captures a raw this, so OnDestroy must remove it before the component goes
    // away. Assigning onEvent also replaces a listener set earlier on that animator.
    if (listenedTo_)
        listenedTo_->onEvent = [this](const std::string& name) { OnAnimationEvent(name); };
}

void Trap_SpikeTrap::OnDestroy() {
    // The animator may already be gone when the spikes are destroyed, hence the test on the Ref.
    if (listenedTo_)
        listenedTo_->onEvent = nullptr;
    listenedTo_ = nullptr;
}

void Trap_SpikeTrap::OnAnimationEvent(const std::string& name) {
    if (name == kOpenEvent)
        OpenTrap();
    else if (name == kCloseEvent)
        CloseTrap();
}

host::AnimationSetRef Trap_SpikeTrap::Animation(const std::string& downPicture,
                                                const std::string& upPicture) {
    auto set = std::make_shared<host::AnimationSet>();
    set->name = "spikes";
    // The first frame of each clip is the moment the spikes move, so the volume follows the
    // picture in the very frame the animation reacts.
    set->clips["down"] = {{downPicture}, kFramesPerSecond, false, {{0, kCloseEvent}}};
    set->clips["up"] = {{upPicture}, kFramesPerSecond, false, {{0, kOpenEvent}}};
    set->defaultClip = "down";
    // Captures nothing and reads "Release" from the animator passed in, so the set itself holds no
    // state of a single trap.
    set->chooseClip = [](const host::Animator& a) -> std::string {
        return a.GetBool("Release") ? "up" : "down";
    };
    return set;
}
