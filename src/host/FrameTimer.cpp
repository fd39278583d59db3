/*
 * Turns successive clock readings into capped frame lengths.
 */
#include "host/FrameTimer.h"

#include <algorithm>
#include <utility>

namespace host {

FrameTimer::FrameTimer(Now now) : now_(std::move(now)), last_(now_()) {}

double FrameTimer::Next() {
    const auto now = now_();
    const double seconds = std::chrono::duration<double>(now - last_).count();
    // Keeps the uncapped reading: a 3 s stall returns 0.1 and the other 2.9 s are dropped.
    last_ = now;
    return std::min(seconds, kLongestFrameSeconds);
}

}  // namespace host
