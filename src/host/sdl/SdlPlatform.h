#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>

#include "host/Platform.h"
#include "host/render/PictureLibrary.h"

namespace host {

class SdlRenderer;

// The desktop platform: a resizable portrait window letterboxed to 9:16, the mouse and touch as
// the pointer, Escape and the Android back key as the back key, focus and minimising as the
// application's focus and pause. F11 toggles fullscreen.
class SdlPlatform : public Platform {
  public:
    struct Options {
        int width = 540;
        int height = 960;
        std::string title = "Umbra";
        bool hidden = false;    // offscreen drawing (screenshots without a window)
        bool software = false;  // SDL's software renderer even where a GPU is present
        bool gamepads = true;   // look for a gamepad to rumble (vibration)
        const PictureLibrary* pictures = nullptr;  // what sprites and images are drawn from
    };

    explicit SdlPlatform(const Options& options);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform(SdlPlatform&&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    PlatformEvents Poll() override;
    glm::ivec2 ScreenSize() const override;
    void Draw(Engine& engine) override;
    // Draws the current frame again (not shown) and writes it as a PNG.
    bool CaptureScreen(const std::filesystem::path& png) override;
    void Vibrate(int milliseconds) override;
    void OpenUrl(const std::string& url) override;
    std::filesystem::path TemporaryCacheDirectory() const override;
    bool InternetReachable() const override { return true; }

    // A GPU render node exists; without one SDL's software renderer is used.
    static bool GpuPresent();

    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    // The 9:16 area of the window the game draws into, in output pixels.
    SDL_Rect Viewport() const;

  private:
    void HandleWindowEvent(const SDL_WindowEvent& e, PlatformEvents& out);
    void HandleKey(const SDL_KeyboardEvent& e, PlatformEvents& out);
    static bool IsPaste(const SDL_Keysym& key);
    static void PasteInto(PlatformEvents& out);
    glm::vec2 ToScreen(float windowX, float windowY) const;
    void ToggleFullscreen();
    void DrawInto(Engine& engine);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_GameController* rumble_ = nullptr;
    PictureLibrary noPictures_;
    std::unique_ptr<SdlRenderer> drawer_;
    Engine* lastEngine_ = nullptr;
    Uint64 openedAt_ = 0;
    bool minimised_ = false;
};

}  // namespace host
