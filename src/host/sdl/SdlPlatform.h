#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>

#include "host/HeldFinger.h"
#include "host/Platform.h"
#include "host/render/PictureLibrary.h"
#include "host/sdl/PointerAutoHide.h"
#include "host/sdl/SdlHandles.h"
#include "host/sdl/WindowPlacement.h"

namespace host {

class SdlRenderer;
class SdlGamepads;

// The desktop platform: a resizable portrait window letterboxed to 9:16 and drawn at the
// display's pixel density, which remembers where it stood. The mouse and touch are the pointer;
// Space or Enter held, or a gamepad's south button, is the finger too. Escape, the Android back
// key and a gamepad's east button are the back key; P and a gamepad's start button the pause
// key. Focus and minimising are the application's focus and pause; F11 toggles fullscreen.
class SdlPlatform : public Platform {
  public:
    struct Options {
        int width = 540;  // the design size, before the display's density is applied
        int height = 960;
        std::string title = "Umbra";
        bool hidden = false;    // offscreen drawing (screenshots without a window)
        bool software = false;  // SDL's software renderer even where a GPU is present
        bool gamepads = true;   // gamepads as input, and their rumble as vibration
        const PictureLibrary* pictures = nullptr;  // what sprites and images are drawn from
        // Where the window's size, position and fullscreen state are kept between runs; empty:
        // not kept.
        std::filesystem::path placementFile;
        // The scene in which play happens: there the mouse pointer hides when it stands still
        // while time runs. Empty: it never hides.
        std::string playScene;
        // The device's temporary cache directory; empty: $TMPDIR/umbra-cache.
        std::filesystem::path cacheDirectory;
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
    // Rumbles the gamepad used last; without one, a log line.
    void Vibrate(int milliseconds) override;
    void OpenUrl(const std::string& url) override;
    std::filesystem::path TemporaryCacheDirectory() const override;
    bool InternetReachable() const override { return true; }

    // A GPU render node exists; without one SDL's software renderer is used.
    static bool GpuPresent();

    SDL_Window* Window() const { return window_.get(); }
    SDL_Renderer* Renderer() const { return renderer_.get(); }
    // The 9:16 area of the window the game draws into, in output pixels.
    SDL_Rect Viewport() const;
    // Whether the mouse pointer shows (it hides while play goes on without it moving).
    bool PointerShown() const { return pointerShown_; }

  private:
    // SDL's subsystems from the platform's first member to its last, so the window and renderer
    // go before SDL_Quit whether the constructor finished or threw.
    struct Subsystems {
        explicit Subsystems(Uint32 systems);
        ~Subsystems() { SDL_Quit(); }
        Subsystems(const Subsystems&) = delete;
        Subsystems& operator=(const Subsystems&) = delete;
    };

    // Sets SDL's hints for these options (before SDL starts) and gives the subsystems to start.
    static Uint32 PrepareSdl(const Options& options);
    void OpenWindow(const Options& options, bool software);
    WindowPlacement StartingPlacement(const Options& options) const;
    void RememberWindowedPlacement();
    void SavePlacement();

    void HandleEvent(const SDL_Event& e, PlatformEvents& out);
    void HandleWindowEvent(const SDL_WindowEvent& e, PlatformEvents& out);
    void HandleKey(const SDL_KeyboardEvent& e, PlatformEvents& out);
    static bool IsPaste(const SDL_Keysym& key);
    static void PasteInto(PlatformEvents& out);
    glm::vec2 ToScreen(float windowX, float windowY) const;
    void ToggleFullscreen();
    void UpdatePointer(Engine& engine);
    void DrawInto(Engine& engine);

    std::string playScene_;
    std::filesystem::path placementFile_;
    Subsystems subsystems_;
    SdlWindowHandle window_;
    SdlRendererHandle renderer_;
    std::unique_ptr<SdlGamepads> gamepads_;
    PictureLibrary noPictures_;
    std::unique_ptr<SdlRenderer> drawer_;
    Engine* lastEngine_ = nullptr;
    Uint64 openedAt_ = 0;
    bool minimised_ = false;
    HeldFinger finger_;
    PointerAutoHide pointerHide_;
    bool pointerShown_ = true;
    WindowPlacement placement_;
    std::filesystem::path cacheDirectory_;
};

}  // namespace host
