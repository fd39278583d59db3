#pragma once
#include <functional>
#include <utility>

#include "host/GameObject.h"
#include "host/tween/Tween.h"

namespace host {

// The fluent settings every kind of tween shares; each returns the concrete handle so calls
// chain: `.Delay(1).Loops(-1, LoopType::Yoyo).Owner(object).OnComplete(done)`.
// Settings take effect when the tween next updates, so set them right after creating it.
template <typename Self>
class TweenOptions : public Tween {
  public:
    using Tween::Tween;

    Self& Delay(float seconds) {
        core_->delaySeconds = seconds;
        return self();
    }
    // count < 0 loops forever.
    Self& Loops(int count, LoopType type = LoopType::Restart) {
        core_->loops = count;
        core_->loopType = type;
        return self();
    }
    // Runs on unscaled time, so it moves while the time scale is 0.
    Self& RealTime(bool enabled = true) {
        core_->realTime = enabled;
        return self();
    }
    // Motion that only decorates (a slide, a zoom, a pulse): it holds still for a player who
    // asked for less motion, and lands on its end when it completes.
    Self& Decorative(bool enabled = true) {
        core_->decorative = enabled;
        return self();
    }
    // The tween dies silently with its owner (no callbacks once the owner is destroyed).
    Self& Owner(GameObject& owner) {
        core_->SetOwner(owner);
        return self();
    }
    Self& OnStart(std::function<void()> callback) {
        core_->onStart = std::move(callback);
        return self();
    }
    Self& OnUpdate(std::function<void()> callback) {
        core_->onUpdate = std::move(callback);
        return self();
    }
    // At the end of every loop, the last one included.
    Self& OnStep(std::function<void()> callback) {
        core_->onStep = std::move(callback);
        return self();
    }
    Self& OnComplete(std::function<void()> callback) {
        core_->onComplete = std::move(callback);
        return self();
    }

  private:
    Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace host
