#pragma once
#include <filesystem>
#include <memory>

#include <SDL.h>

#include "host/ReferenceScreen.h"
#include "host/ScriptedPlatform.h"
#include "host/render/PictureLibrary.h"

namespace host {

class SdlRenderer;
class SdlGamepads;

// The scripted platform of headless runs, able to draw a frame into memory with SDL's software
// renderer when asked for a screen capture; no window, video driver or display is needed. Once
// asked, it reads virtual gamepads as the window reads real ones.
class OffscreenPlatform : public ScriptedPlatform {
  public:
    explicit OffscreenPlatform(const PictureLibrary& pictures,
                               glm::ivec2 screenSize = glm::ivec2(kReferenceScreen));
    ~OffscreenPlatform() override;
    OffscreenPlatform(const OffscreenPlatform&) = delete;
    OffscreenPlatform& operator=(const OffscreenPlatform&) = delete;

    PlatformEvents Poll() override;
    // Starts SDL's game controller subsystem and reads from then on the gamepads made with its
    // virtual joystick API (never one on the desk, which would change what a script does);
    // their rumble joins the vibrations counted. False, with a log line, when SDL cannot.
    bool ReadGamepads();
    void Vibrate(int milliseconds) override;

    // Headless frames are not drawn; only the engine is remembered for a later capture.
    void Draw(Engine& engine) override { engine_ = &engine; }
    bool CaptureScreen(const std::filesystem::path& png) override;
    // Draws the current frame into the memory surface (kept until the next call), `scale`
    // output pixels to a screen pixel; null before the first frame.
    SDL_Surface* DrawOffscreen(float scale = 1.0f);
    // What drew the last frame (its texts that overflowed, say); null before the first.
    const SdlRenderer* Renderer() const { return drawer_.get(); }

  private:
    void Prepare(glm::ivec2 size);
    SDL_Surface* DrawRows(glm::ivec2 size, int top, int rows);
    void ReleaseTarget();

    const PictureLibrary& pictures_;
    Engine* engine_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> drawer_;
    std::unique_ptr<SdlGamepads> gamepads_;
};

}  // namespace host
