#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "host/Platform.h"
#include "host/ReferenceScreen.h"

namespace host {

// A platform driven by code: tests and the automation console queue pointer, back-key, focus
// and pause events for the next frame, and read back what the game asked of the device.
class ScriptedPlatform : public Platform {
  public:
    explicit ScriptedPlatform(glm::ivec2 screenSize = glm::ivec2(kReferenceScreen));

    void Press(glm::vec2 position);
    void Release(glm::vec2 position);
    void PressBack() { next_.backKeyDown = true; }
    // A key or button that stands for the finger goes down or up (an unaimed touch).
    void HoldFingerKey(bool down) { next_.pointer.push_back({{0.0f, 0.0f}, down, false}); }
    void PressPause() { next_.pauseKeyDown = true; }
    void SetFocus(bool hasFocus) { next_.focus = hasFocus; }
    void SetPause(bool paused) { next_.pause = paused; }
    void Type(const std::string& text) { next_.text += text; }
    void PressBackspace() { ++next_.backspaces; }
    void PressSubmit() { next_.submitKeyDown = true; }
    void RequestQuit() { next_.quit = true; }
    void SetScreenSize(glm::ivec2 size) { screenSize_ = size; }
    void SetInternetReachable(bool reachable) { internetReachable_ = reachable; }
    void SetCacheDirectory(std::filesystem::path dir) { cacheDirectory_ = std::move(dir); }

    PlatformEvents Poll() override;
    glm::ivec2 ScreenSize() const override { return screenSize_; }
    void Vibrate(int /*milliseconds*/) override { ++vibrations; }
    void OpenUrl(const std::string& url) override { openedUrls.push_back(url); }
    std::filesystem::path TemporaryCacheDirectory() const override { return cacheDirectory_; }
    bool InternetReachable() const override { return internetReachable_; }

    // Counted rather than listed: a headless game runs for thousands of nights.
    std::size_t vibrations = 0;
    std::vector<std::string> openedUrls;

  private:
    PlatformEvents next_;
    glm::ivec2 screenSize_;
    bool internetReachable_ = true;
    std::filesystem::path cacheDirectory_;
};

}  // namespace host
