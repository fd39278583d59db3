#pragma once
#include <functional>
#include <memory>

#include "host/tween/PathCore.h"
#include "host/tween/TweenOptions.h"

namespace host {

// A handle to a path movement: pause, play, kill and the speed multiplier come from Tween.
class PathTween : public TweenOptions<PathTween> {
  public:
    PathTween() = default;
    explicit PathTween(std::shared_ptr<PathCore> core) : TweenOptions(std::move(core)) {}

    PathTween& Over(float seconds);
    PathTween& AtSpeed(float unitsPerSecond);
    // Called with each point index reached: 0 when the path starts, then 1 … N.
    PathTween& OnWaypoint(std::function<void(int)> callback);
};

}  // namespace host
