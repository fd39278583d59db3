#pragma once
#include <memory>

#include "host/tween/ShakeCore.h"
#include "host/tween/TweenOptions.h"

namespace host {

// A handle to a position shake.
class ShakeTween : public TweenOptions<ShakeTween> {
  public:
    ShakeTween() = default;
    explicit ShakeTween(std::shared_ptr<ShakeCore> core) : TweenOptions(std::move(core)) {}
};

}  // namespace host
