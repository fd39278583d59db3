#pragma once
#include "host/tween/TweenCore.h"

namespace host {

// A zero-length step of a sequence that only runs its completion callback.
class CallbackCore final : public TweenCore {
  protected:
    void Begin() override {}
    void Seek(double, bool) override {}
    void ApplyStart() override {}
};

}  // namespace host
