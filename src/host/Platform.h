#pragma once
#include <filesystem>
#include <string>

#include <glm/glm.hpp>

#include "host/Input.h"
#include "host/fwd.h"

namespace host {

// Everything the engine needs from the machine: input, the screen, drawing and the device's
// facilities. The SDL backend is the real one; tests and the console use a scripted one.
class Platform {
  public:
    virtual ~Platform() = default;

    // Input and application events since the previous call.
    virtual PlatformEvents Poll() = 0;
    virtual glm::ivec2 ScreenSize() const = 0;
    // Draws the current frame (frame step 10).
    virtual void Draw(Engine& /*engine*/) {}

    virtual void Vibrate(int milliseconds) = 0;
    virtual void OpenUrl(const std::string& url) = 0;
    // Writes the last drawn frame as a PNG; false when this platform cannot draw.
    virtual bool CaptureScreen(const std::filesystem::path& /*png*/) { return false; }
    virtual std::filesystem::path TemporaryCacheDirectory() const = 0;
    virtual bool InternetReachable() const = 0;
};

}  // namespace host
