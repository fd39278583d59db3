#pragma once
#include <cstdint>
#include <functional>

#include "host/GameObject.h"
#include "host/Object.h"
#include "host/tween/TweenTypes.h"

namespace host {

// The clock, loops, callbacks and life of one running tween; subclasses say what a moment of
// the tween looks like (Seek). Game code holds handles (Tween and its subclasses), not this.
//
// Time model: a delay, then `loops` legs of `duration` seconds each (forever when loops < 0).
// Callbacks: onStart once, when the first leg begins; onUpdate once per update after the value
// is applied; onStep at the end of every leg; onComplete after the last leg. A control call
// made from inside a callback (kill, restart, goto) ends the rest of that update.
class TweenCore {
  public:
    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    double delaySeconds = 0;
    double durationSeconds = 0;
    // Above 0 the duration is derived from the distance when the tween starts.
    float speedUnitsPerSecond = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool realTime = false;
    float speedMultiplier = 1;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStep;
    std::function<void()> onComplete;
    // Motion that only decorates: while `*holdDecorative` is true it holds its start and lands
    // on its end when the last leg ends (never, when looping forever). Timing and callbacks are
    // the same either way. The manager points it at the player's less-motion choice.
    bool decorative = false;
    const bool* holdDecorative = nullptr;

    void SetOwner(GameObject& owner);
    bool HasOwner() const { return hasOwner_; }
    // Null once the owner is gone (or when there is none).
    GameObject* Owner() const { return owner_.Get(); }

    // One update of `dt` seconds of the tween's time base, scaled by its speed multiplier.
    void Advance(double dt) { Step(dt * speedMultiplier); }
    // The same without the multiplier; sequences drive their children this way.
    void Step(double dt);

    void Pause();
    void Play();
    void Kill(bool complete);
    void Restart(bool includeDelay);
    // Back to the start before the delay, value at its start, paused.
    void Rewind();
    // To `seconds` into the first leg, applied now; keeps playing or paused. Before the tween
    // has started it only skips the delay.
    void Goto(double seconds);

    TweenState State() const { return state_; }
    // False as soon as the owner is gone, even before the tween next updates.
    bool IsActive() const {
        return (state_ == TweenState::Running || state_ == TweenState::Paused) && !OwnerGone();
    }
    bool IsPlaying() const { return state_ == TweenState::Running; }
    bool HasStarted() const { return started_; }
    double LegSeconds() const { return legSeconds_; }
    int CompletedLegs() const { return leg_; }

    // Seconds from the beginning (delay included) to the end; infinite when looping forever.
    // Speed-based tweens measure their distance from the current value.
    double EstimatedSpan() const;

    // Set while a sequence drives this tween instead of the manager.
    bool inSequence = false;
    // Ends the tween (killed, if it was still active) and drops the getter, setter and
    // callbacks, so captures that refer back to a handle cannot keep it alive.
    virtual void Release();
    // Sequences visit their children; other tweens have none.
    virtual void ForEachChild(const std::function<void(TweenCore&)>& visit) { (void)visit; }
    // For a sequence replaying its children: running again from before the delay.
    void ResetForReplay();

  protected:
    // Reads the start (first start only) and sets the duration of speed-based tweens.
    virtual void Begin() = 0;
    // Applies the moment `legSeconds` into a leg played forwards or backwards.
    virtual void Seek(double legSeconds, bool forward) = 0;
    // Called as each leg begins (after Begin for the first).
    virtual void BeginLeg(bool forward) { (void)forward; }
    // Puts the property back where the first leg starts (restart, rewind).
    virtual void ApplyStart() = 0;
    virtual double EstimatedDuration() const { return durationSeconds; }

    // True while the tween is running in the same generation; callbacks can end the update.
    bool StillRunning(std::uint64_t generation) const {
        return state_ == TweenState::Running && generation == generation_;
    }
    std::uint64_t Generation() const { return generation_; }

  private:
    bool OwnerGone() const { return hasOwner_ && !owner_; }
    bool HeldStill() const { return decorative && holdDecorative && *holdDecorative; }
    // Marks a tween whose owner is gone as killed; true while it may still act.
    bool Alive();
    bool Fire(const std::function<void()>& callback, std::uint64_t generation);
    bool ConsumeDelay(double& dt);
    void StartFirstLeg();
    bool Forward() const { return loopType == LoopType::Restart || leg_ % 2 == 0; }
    bool IsLastLeg() const { return loops >= 0 && leg_ + 1 >= loops; }
    void RunLegs(std::uint64_t generation);
    void JumpToEnd();
    void Finish();

    TweenState state_ = TweenState::Running;
    std::uint64_t generation_ = 0;
    bool started_ = false;
    double delayElapsed_ = 0;
    double legSeconds_ = 0;
    int leg_ = 0;
    bool hasOwner_ = false;
    Ref<GameObject> owner_;
};

}  // namespace host
