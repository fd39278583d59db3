#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "host/HeldFinger.h"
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
    // A key that stands for the finger goes down or up (an unaimed touch). It holds the finger
    // together with the other keys (told apart by `key`) and a gamepad, as the window's do.
    void HoldFingerKey(bool down, int key = 0);
    void PressPause() { next_.pauseKeyDown = true; }
    void SetFocus(bool hasFocus) { next_.focus = hasFocus; }
    void SetPause(bool paused) { next_.pause = paused; }
    void Type(const std::string& text) { next_.text += text; }
    void PressBackspace() { ++next_.backspaces; }
    void PressSubmit() { next_.submitKeyDown = true; }
    void Navigate(NavigationMove move) { next_.moves.push_back(move); }
    // The confirm key (Enter, Space, a pad's south button) down or up. The real keys hold the
    // finger as well; a caller that means the whole key adds HoldFingerKey.
    void Confirm(bool down) { next_.confirms.push_back(down); }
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

  protected:
    // What the next Poll reports, and what holds the finger, for a platform that adds devices.
    PlatformEvents& Next() { return next_; }
    HeldFinger& Finger() { return finger_; }

  private:
    PlatformEvents next_;
    HeldFinger finger_;
    glm::ivec2 screenSize_;
    bool internetReachable_ = true;
    std::filesystem::path cacheDirectory_;
};

}  // namespace host
