#pragma once
#include <functional>
#include <memory>

#include "host/tween/SequenceCore.h"
#include "host/tween/TweenOptions.h"

namespace host {

// A handle to a sequence: tweens, intervals and callbacks on one timeline. Tweens handed to a
// sequence leave the manager and are driven by it; control the sequence, not its children.
class Sequence : public TweenOptions<Sequence> {
  public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<SequenceCore> core) : TweenOptions(std::move(core)) {}

    // After everything added so far.
    Sequence& Append(const Tween& tween);
    // Alongside the last tween appended (or inserted).
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);
    // count < 0 loops forever; every loop restarts from the beginning.
    Sequence& Loops(int count);

  private:
    SequenceCore& Typed() const { return static_cast<SequenceCore&>(*core_); }
};

}  // namespace host
