/*
 * Turns elapsed seconds into delay, legs, values and callbacks. Step uses up the delay, starts the
 * first leg once, then lets RunLegs cross leg ends and call the subclass's Seek. The clock and the
 * control calls share state_ and generation_: Kill, Restart and Goto raise the generation, so an
 * update still on the stack notices after its callback and stops.
 */
#include "host/tween/TweenCore.h"

#include <algorithm>
#include <limits>

namespace host {

void TweenCore::SetOwner(GameObject& owner) {
    owner_ = Ref<GameObject>(&owner);
    // An empty Ref reads the same whether the owner died or was never set; this flag lets
    // OwnerGone tell them apart.
    hasOwner_ = true;
}

void TweenCore::Step(double dt) {
    if (state_ != TweenState::Running || !Alive())
        return;
    const std::uint64_t generation = generation_;
    if (!ConsumeDelay(dt))
        return;
    if (!started_) {
        StartFirstLeg();
        if (!Fire(onStart, generation))
            return;
    }
    legSeconds_ += dt;
    RunLegs(generation);
}

bool TweenCore::Alive() {
    if (OwnerGone() && state_ != TweenState::Completed) {
        state_ = TweenState::Killed;  // nothing of this tween may run again, not even its setter
        ++generation_;
    }
    return IsActive();
}

// Returns false while the delay still runs; otherwise leaves in `dt` what is left after it.
bool TweenCore::ConsumeDelay(double& dt) {
    if (delayElapsed_ >= delaySeconds)
        return true;
    delayElapsed_ += dt;
    if (delayElapsed_ < delaySeconds)
        return false;
    // With a delay of 1 and steps of 0.4, the third step reaches 1.2, so about 0.2 seconds carry
    // over into the first leg.
    dt = delayElapsed_ - delaySeconds;
    delayElapsed_ = delaySeconds;
    return true;
}

void TweenCore::StartFirstLeg() {
    started_ = true;
    Begin();
    leg_ = 0;
    legSeconds_ = 0;
    BeginLeg(true);
}

// Plays out every leg boundary the clock has crossed, then applies the moment reached.
void TweenCore::RunLegs(std::uint64_t generation) {
    // Example: 1-second legs, three Yoyo loops, clock at 2.5. Leg 0 ends forwards and leg 1
    // backwards, each firing onStep; leg 2 is then applied at 0.5, followed by a single onUpdate.
    while (legSeconds_ >= durationSeconds) {
        if (!HeldStill() || IsLastLeg())
            Seek(durationSeconds, Forward());
        if (!StillRunning(generation))
            return;
        if (IsLastLeg()) {
            if (!Fire(onUpdate, generation) || !Fire(onStep, generation))
                return;
            Finish();
            return;
        }
        if (!Fire(onStep, generation))
            return;
        legSeconds_ -= durationSeconds;
        ++leg_;
        BeginLeg(Forward());
        if (durationSeconds <= 0)
            break;  // a zero-length loop repeating forever takes one step per update
    }
    if (!HeldStill())
        Seek(legSeconds_, Forward());
    if (StillRunning(generation))
        Fire(onUpdate, generation);
}

bool TweenCore::Fire(const std::function<void()>& callback, std::uint64_t generation) {
    if (callback)
        callback();
    return StillRunning(generation);
}

void TweenCore::Finish() {
    // Set before onComplete runs, so a Kill or Restart made inside that callback finds the tween
    // inactive and does nothing.
    state_ = TweenState::Completed;
    ++generation_;
    if (onComplete)
        onComplete();
}

void TweenCore::Pause() {
    if (state_ == TweenState::Running)
        state_ = TweenState::Paused;
}

void TweenCore::Play() {
    if (state_ == TweenState::Paused)
        state_ = TweenState::Running;
}

void TweenCore::Kill(bool complete) {
    if (!Alive())
        return;
    ++generation_;
    if (!complete) {
        state_ = TweenState::Killed;
        return;
    }
    // A paused tween must count as running here, or the check before Finish would skip its
    // completion.
    state_ = TweenState::Running;
    if (!started_) {
        delayElapsed_ = delaySeconds;
        StartFirstLeg();
        if (onStart)
            onStart();
        if (!IsActive())
            return;
    }
    JumpToEnd();
    if (state_ == TweenState::Running)  // a callback on the way may have killed it instead
        Finish();
}

// Applies the value at the end of the last leg (the current leg when looping forever).
void TweenCore::JumpToEnd() {
    if (loops >= 0) {
        // Four Yoyo loops end on leg 3, which is odd and plays backwards; three end on leg 2,
        // forwards. BeginLeg is needed only when that direction differs from the current leg's.
        const int last = std::max(loops - 1, 0);
        const bool lastForward = loopType == LoopType::Restart || last % 2 == 0;
        if (lastForward != Forward()) {
            leg_ = last;
            BeginLeg(lastForward);
        }
        leg_ = last;
    }
    legSeconds_ = durationSeconds;
    Seek(durationSeconds, Forward());
}

void TweenCore::Restart(bool includeDelay) {
    if (!Alive())
        return;
    ++generation_;
    state_ = TweenState::Running;
    delayElapsed_ = includeDelay ? 0 : delaySeconds;
    leg_ = 0;
    legSeconds_ = 0;
    // An unstarted tween has no start value to put back. A started one keeps started_, so neither
    // Begin nor onStart runs again.
    if (started_) {
        ApplyStart();
        BeginLeg(true);
    }
}

void TweenCore::Rewind() {
    if (!Alive())
        return;
    Restart(true);
    state_ = TweenState::Paused;
}

void TweenCore::Goto(double seconds) {
    if (!Alive())
        return;
    ++generation_;
    delayElapsed_ = delaySeconds;
    if (!started_)
        return;
    ApplyStart();
    leg_ = 0;
    legSeconds_ = std::clamp(seconds, 0.0, std::max(durationSeconds, 0.0));
    BeginLeg(true);
    Seek(legSeconds_, true);
}

void TweenCore::ResetForReplay() {
    if (OwnerGone())
        state_ = TweenState::Killed;
    if (state_ == TweenState::Killed)
        return;  // killed for good, perhaps with its owner: its setter must not run again
    if (state_ == TweenState::Completed)
        state_ = TweenState::Running;
    ++generation_;
    delayElapsed_ = 0;
    leg_ = 0;
    legSeconds_ = 0;
    if (started_) {
        ApplyStart();
        BeginLeg(true);
    }
}

double TweenCore::EstimatedSpan() const {
    if (loops < 0)
        return std::numeric_limits<double>::infinity();
    // Zero loops still play one leg, hence the max. A delay of 0.5 and three loops of 2 seconds
    // give 6.5.
    return delaySeconds + EstimatedDuration() * std::max(loops, 1);
}

void TweenCore::Release() {
    if (IsActive())
        state_ = TweenState::Killed;
    ++generation_;
    onStart = nullptr;
    onUpdate = nullptr;
    onStep = nullptr;
    onComplete = nullptr;
}

}  // namespace host
