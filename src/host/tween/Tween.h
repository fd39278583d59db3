#pragma once
#include <memory>

#include "host/tween/TweenCore.h"
#include "host/tween/TweenTypes.h"

namespace host {

// A handle to one tween (value change, path, shake or sequence) for controlling it while it
// runs. Copies refer to the same tween; a default-constructed handle is "none" and every call
// on it, or on a finished tween, does nothing.
class Tween {
  public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    explicit operator bool() const { return core_ != nullptr; }
    bool operator==(const Tween& other) const { return core_ == other.core_; }

    // Running or paused: not yet completed or killed.
    bool IsActive() const { return core_ && core_->IsActive(); }
    // Running (including its delay), not paused.
    bool IsPlaying() const { return core_ && core_->IsPlaying(); }
    TweenState State() const { return core_ ? core_->State() : TweenState::Killed; }

    void Pause();
    void Play();
    // Stops for good; with `complete` the end value is applied and the completion runs first.
    void Kill(bool complete = false);
    // From the beginning again (the start value is applied now), playing.
    void Restart(bool includeDelay = true);
    // Back to the beginning, start value applied, paused.
    void Rewind();
    // To `seconds` into the first loop, applied now; keeps playing or paused.
    void Goto(float seconds);

    // Multiplies the time the tween receives (1 normal, 0.5 half pace).
    void SetSpeedMultiplier(float multiplier);
    float SpeedMultiplier() const { return core_ ? core_->speedMultiplier : 1.0f; }
    // Seconds of one loop (known once a speed-based tween has started).
    float Duration() const { return core_ ? static_cast<float>(core_->durationSeconds) : 0.0f; }
    // Seconds into the current loop.
    float Elapsed() const { return core_ ? static_cast<float>(core_->LegSeconds()) : 0.0f; }

    // For the library: the tween behind the handle.
    const std::shared_ptr<TweenCore>& Core() const { return core_; }

  protected:
    std::shared_ptr<TweenCore> core_;
};

}  // namespace host
