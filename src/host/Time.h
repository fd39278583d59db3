#pragma once
#include <cstdint>

namespace host {

// The engine's two clocks for the current frame: game time (scaled) and real time (unscaled).
struct Time {
    float deltaTime = 0;          // unscaledDeltaTime × timeScale
    float unscaledDeltaTime = 0;  // real seconds since the previous frame
    float timeScale = 1;          // 0 stands game time still
    double time = 0;              // game seconds since start
    double unscaledTime = 0;      // real seconds since start
    std::int64_t frameCount = 0;  // 1 during the first frame
};

}  // namespace host
