/*
 * Chained setters that store the timing and the waypoint callback in the path's core.
 */
#include "host/tween/PathTween.h"

namespace host {

PathTween& PathTween::Over(float seconds) {
    core_->durationSeconds = seconds;
    // A speed left from AtSpeed() would make Begin() replace this duration.
    core_->speedUnitsPerSecond = 0;
    return *this;
}

PathTween& PathTween::AtSpeed(float unitsPerSecond) {
    core_->speedUnitsPerSecond = unitsPerSecond;
    return *this;
}

PathTween& PathTween::OnWaypoint(std::function<void(int)> callback) {
    static_cast<PathCore&>(*core_).onWaypoint = std::move(callback);
    return *this;
}

}  // namespace host
