#pragma once
#include "host/ScriptedPlatform.h"

namespace host {

class SdlPlatform;

// The console's platform for a script played in a real window: what the script queues joins
// what the window's own devices report (its gamepads too, a virtual one the script plugs in
// among them), and the screen, drawing, vibration and the rest are the window's.
class ScriptedWindow : public ScriptedPlatform {
  public:
    explicit ScriptedWindow(SdlPlatform& window);

    PlatformEvents Poll() override;
    glm::ivec2 ScreenSize() const override;
    void Draw(Engine& engine) override;
    bool CaptureScreen(const std::filesystem::path& png) override;
    void Vibrate(int milliseconds) override;
    void OpenUrl(const std::string& url) override;
    std::filesystem::path TemporaryCacheDirectory() const override;
    bool InternetReachable() const override;

  private:
    SdlPlatform& window_;
};

}  // namespace host
