#pragma once
#include <chrono>
#include <functional>

namespace host {

// The real time of each frame of a windowed game, measured from one call to the next and capped
// at kLongestFrameSeconds: after a stall (a dragged window, a debugger, a slow disk) the game
// moves on by one long frame instead of jumping, so nothing passes through a wall or misses a
// lesson in the time no one saw.
class FrameTimer {
  public:
    static constexpr double kLongestFrameSeconds = 0.1;
    using Now = std::function<std::chrono::steady_clock::time_point()>;

    explicit FrameTimer(Now now = std::chrono::steady_clock::now);
    // Real seconds since the previous call (the first: since construction), at most
    // kLongestFrameSeconds.
    double Next();

  private:
    Now now_;
    std::chrono::steady_clock::time_point last_;
};

}  // namespace host
