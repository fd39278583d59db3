#pragma once
#include <string>

#include "host/Component.h"
#include "host/Object.h"
#include "host/anim/AnimationSet.h"

namespace host {
class Animator;
class BoxCollider;
}  // namespace host

// The spikes' sting: their volume is on only between the frames of their animation where they
// come out and go back in, so they hurt only while they can be seen up.
class Trap_SpikeTrap : public host::Component {
  public:
    // The animation's frame events.
    static constexpr const char* kOpenEvent = "OpenTrap";
    static constexpr const char* kCloseEvent = "CloseTrap";

    host::BoxCollider* trapCollider = nullptr;

    void OpenTrap();
    void CloseTrap();

    // Listens to the frame events of the animation on the same object.
    void Awake() override;
    void OnDestroy() override;

    // Spikes that stay down until "Release" is set, then shoot up and stay up until it is
    // cleared; the frames where they come out and go in call OpenTrap and CloseTrap.
    static host::AnimationSetRef Animation(const std::string& downPicture,
                                           const std::string& upPicture);

  private:
    void OnAnimationEvent(const std::string& name);

    host::Ref<host::Animator> listenedTo_;
};
