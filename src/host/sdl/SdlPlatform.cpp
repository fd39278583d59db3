/*
 * Opens the SDL window and its renderer, works out where the window stands, and paints each frame
 * as a 9:16 area between black bars. The constructor keeps a strict order: hints, then SDL itself,
 * then the window, the renderer, and last the drawer that paints through it. Drawing, pointer
 * positions and screenshots all take their area from Viewport(), so they agree on where the game
 * is. placement_ follows the window while it is in its ordinary state, and the destructor writes
 * it out.
 */
#include "host/sdl/SdlPlatform.h"

#include <cstdlib>
#include <stdexcept>

#include <spdlog/spdlog.h>

#include "host/Engine.h"
#include "host/sdl/SdlGamepads.h"
#include "host/sdl/SdlRenderer.h"
#include "host/sdl/SdlScreenshot.h"

namespace host {
namespace {
constexpr float kAspect = 9.0f / 16.0f;
constexpr SDL_Color kNightBlue{12, 18, 40, 255};
constexpr SDL_Color kLetterbox{0, 0, 0, 255};
// The floor both for resizing and for the sizes StartingPlacement gives a visible window. 180 by
// 320 is itself 9:16, so the smallest window has no bars.
constexpr int kMinimumWidth = 180;
constexpr int kMinimumHeight = 320;

// Under Wayland, SDL 2 still picks X11 first, whose windows the compositor scales up (blurred)
// on a high-density display; its own Wayland backend draws at the display's density. Without
// a GPU it cannot present a software surface, so X11 stays. SDL_VIDEODRIVER still decides.
void PreferNativeWayland(bool software) {
    // An empty variable names no display, so it counts the same as a missing one. SDL tries the
    // drivers of the hint in turn, so X11 is still there when Wayland does not start.
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!software && wayland && *wayland)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland,x11");
}

}  // namespace

SdlPlatform::Subsystems::Subsystems(Uint32 systems) {
    if (SDL_Init(systems) != 0) {
        // The message is copied before SDL_Quit, which may change SDL's error. A destructor does
        // not run for an object whose constructor threw, so the quitting has to happen here.
        const std::string error = SDL_GetError();
        SDL_Quit();  // what did start
        throw std::runtime_error("SDL_Init failed: " + error);
    }
}

// Called as the argument of the subsystems_ initialiser, which is what puts the hints ahead of
// SDL_Init. The scale quality also has to be set before textures are made, as SDL gives a texture
// its filter on creation.
Uint32 SdlPlatform::PrepareSdl(const Options& options) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Without a GPU, a GL renderer would be a CPU rasteriser too, only larger and slower than
    // SDL's own; keep the window surface in memory as well.
    const bool software = options.software || !GpuPresent();
    if (software)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    else
        PreferNativeWayland(software);
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
    return SDL_INIT_VIDEO | SDL_INIT_EVENTS | (options.gamepads ? SDL_INIT_GAMECONTROLLER : 0);
}

// A hidden run gets an empty placement file, which switches off both loading and saving, so
// offscreen drawing leaves the remembered window as it was.
SdlPlatform::SdlPlatform(const Options& options)
    : playScene_(options.playScene),
      placementFile_(options.hidden ? std::filesystem::path() : options.placementFile),
      subsystems_(PrepareSdl(options)),
      cacheDirectory_(options.cacheDirectory) {
    OpenWindow(options, options.software || !GpuPresent());
    // noPictures_ is declared before drawer_ in the class, so it outlives the drawer that is
    // handed a reference to it.
    drawer_ = std::make_unique<SdlRenderer>(renderer_.get(),
                                            options.pictures ? *options.pictures : noPictures_);
    if (options.gamepads)
        gamepads_ = std::make_unique<SdlGamepads>();
}

// Tries an accelerated renderer unless `software` is set, and falls back to SDL's software one
// when that cannot be made; it throws only when there is no window or neither renderer.
void SdlPlatform::OpenWindow(const Options& options, bool software) {
    const WindowPlacement start = StartingPlacement(options);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden)
        flags |= SDL_WINDOW_HIDDEN;
    else if (start.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_.reset(SDL_CreateWindow(options.title.c_str(), start.x, start.y, start.width,
                                   start.height, flags));
    if (!window_)
        throw std::runtime_error(std::string("SDL_CreateWindow failed: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_.get(), kMinimumWidth, kMinimumHeight);
    // A window that opens fullscreen keeps the starting values as the size to come back to, since
    // its present size is the screen's. Otherwise the real position replaces the "centred" marker.
    placement_ = start;
    if (!start.fullscreen)
        RememberWindowedPlacement();
    // The start of the time that Draw logs with the first frame, so making the renderer counts
    // towards it.
    openedAt_ = SDL_GetTicks64();
    if (!software)
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_PRESENTVSYNC));
    if (!renderer_)
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_)
        throw std::runtime_error(std::string("SDL_CreateRenderer failed: ") + SDL_GetError());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_.get(), &info);
    int w = 0, h = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    SDL_GetRendererOutputSize(renderer_.get(), &ow, &oh);
    spdlog::info("drawing with the {} renderer on {}: window {}x{}, {}x{} pixels",
                 info.name ? info.name : "unknown",
                 SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "no driver", w, h, ow,
                 oh);
}

// The remembered placement where it is still on a display (its size alone otherwise); else
// the design size grown to the display's density where windows are sized in device pixels,
// and shrunk to fit the display's usable height.
WindowPlacement SdlPlatform::StartingPlacement(const Options& options) const {
    WindowPlacement p;
    p.x = p.y = static_cast<int>(SDL_WINDOWPOS_CENTERED);
    if (options.hidden) {
        // Offscreen drawing wants the size it asked for, whatever the display.
        p.width = options.width;
        p.height = options.height;
        return p;
    }
    std::optional<WindowPlacement> remembered;
    if (!placementFile_.empty())
        remembered = WindowPlacement::Load(placementFile_);
    if (remembered) {
        // A side below the minimum is raised on its own: 100 by 900 becomes 180 by 900. The shape
        // need not be 9:16, because Viewport() fits bars to any window.
        p.width = std::max(remembered->width, kMinimumWidth);
        p.height = std::max(remembered->height, kMinimumHeight);
        p.fullscreen = remembered->fullscreen;
        if (remembered->OnAnyDisplay(WindowPlacement::Displays())) {
            p.x = remembered->x;
            p.y = remembered->y;
        } else {
            spdlog::info("window: the remembered position is on no display now; centred");
        }
        return p;
    }
    float dpi = 0.0f;
    const char* driver = SDL_GetCurrentVideoDriver();
    // Other drivers keep a scale of 1, as does X11 when the density cannot be read.
    const bool pixelSized = driver && std::string(driver) == "x11";
    const float scale = pixelSized && SDL_GetDisplayDPI(0, nullptr, &dpi, nullptr) == 0
                            ? WindowPlacement::DensityScale(dpi)
                            : 1.0f;
    p.width = static_cast<int>(static_cast<float>(options.width) * scale);
    p.height = static_cast<int>(static_cast<float>(options.height) * scale);
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && p.height > usable.h) {
        // The width comes first because its ratio needs the height before it is cut. A 1080 by
        // 1920 window on 1040 usable rows becomes 1080 * 1040 / 1920 = 585 wide and 1040 high.
        p.width = std::max(kMinimumWidth, p.width * usable.h / p.height);
        p.height = std::max(kMinimumHeight, usable.h);
    }
    return p;
}

// Only a window that is neither fullscreen nor maximised gives the size to come back to.
void SdlPlatform::RememberWindowedPlacement() {
    const Uint32 flags = SDL_GetWindowFlags(window_.get());
    // In these states placement_ keeps the last ordinary position and size, which SavePlacement
    // then writes next to the fullscreen flag.
    if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) != 0)
        return;
    SDL_GetWindowPosition(window_.get(), &placement_.x, &placement_.y);
    SDL_GetWindowSize(window_.get(), &placement_.width, &placement_.height);
}

void SdlPlatform::SavePlacement() {
    if (placementFile_.empty())
        return;
    // SDL_WINDOW_FULLSCREEN is one of the bits of SDL_WINDOW_FULLSCREEN_DESKTOP, so the test sees
    // both kinds. The window must still exist here, as it does in the destructor's body.
    placement_.fullscreen = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
    if (std::string error; !placement_.Save(placementFile_, &error))
        spdlog::error("window: cannot keep the window's placement in {}", error);
}

// The members then free the drawer, the gamepads, the renderer and the window, and quit SDL.
SdlPlatform::~SdlPlatform() {
    SavePlacement();
}

bool SdlPlatform::GpuPresent() {
#ifdef __EMSCRIPTEN__
    return true;  // the browser's WebGL, wherever it draws
#endif
    // With an error code, a missing /dev/dri gives an empty walk instead of an exception, and the
    // machine counts as having no GPU.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        // Searching back from position 0 tests the beginning of the name: "renderD128" counts,
        // "card0" does not.
        if (entry.path().filename().string().rfind("renderD", 0) == 0)
            return true;
    }
    return false;
}

SDL_Rect SdlPlatform::Viewport() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    SDL_Rect r{0, 0, w, h};
    // Too wide a window gets bars at the sides, any other at top and bottom. For 1920 by 1080 the
    // width is 1080 * 0.5625 = 607.5, rounded to 608, and x is (1920 - 608) / 2 = 656.
    if (static_cast<float>(w) / static_cast<float>(h) > kAspect) {
        r.w = static_cast<int>(static_cast<float>(h) * kAspect + 0.5f);
        r.x = (w - r.w) / 2;
    } else {
        r.h = static_cast<int>(static_cast<float>(w) / kAspect + 0.5f);
        r.y = (h - r.h) / 2;
    }
    return r;
}

glm::ivec2 SdlPlatform::ScreenSize() const {
    const SDL_Rect r = Viewport();
    return {r.w, r.h};
}

void SdlPlatform::ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Does everything but present, so Draw and CaptureScreen paint alike. The clear covers the bars
// too; the night blue shows where the world paints no background of its own.
void SdlPlatform::DrawInto(Engine& engine) {
    SDL_SetRenderDrawColor(renderer_.get(), kLetterbox.r, kLetterbox.g, kLetterbox.b, kLetterbox.a);
    SDL_RenderClear(renderer_.get());
    const SDL_Rect viewport = Viewport();
    SDL_SetRenderDrawColor(renderer_.get(), kNightBlue.r, kNightBlue.g, kNightBlue.b, kNightBlue.a);
    SDL_RenderFillRect(renderer_.get(), &viewport);
    drawer_->DrawFrame(engine, viewport);
}

void SdlPlatform::Draw(Engine& engine) {
    // lastEngine_ marks the first frame and is also the engine that CaptureScreen draws again, so
    // that engine must still exist when a screenshot is taken.
    const bool first = lastEngine_ == nullptr;
    lastEngine_ = &engine;
    UpdatePointer(engine);
    DrawInto(engine);
    SDL_RenderPresent(renderer_.get());
    if (first)
        spdlog::info("first frame drawn {} ms after the window opened",
                     SDL_GetTicks64() - openedAt_);
}

bool SdlPlatform::CaptureScreen(const std::filesystem::path& png) {
    if (!lastEngine_)
        return false;
    // SDL does not promise that the picture is still in the back buffer after a present, so the
    // frame is painted anew before it is read.
    DrawInto(*lastEngine_);
    return SdlScreenshot::Save(renderer_.get(), Viewport(), png);
}

void SdlPlatform::Vibrate(int milliseconds) {
    if (gamepads_ && gamepads_->Rumble(milliseconds))
        return;
    spdlog::info("vibrate {} ms", milliseconds);
}

void SdlPlatform::OpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0)
        spdlog::warn("could not open {}: {}", url, SDL_GetError());
}

std::filesystem::path SdlPlatform::TemporaryCacheDirectory() const {
    std::filesystem::path dir = cacheDirectory_.empty()
                                    ? std::filesystem::temp_directory_path() / "umbra-cache"
                                    : cacheDirectory_;
    // The error code keeps create_directories from throwing; the path is returned whether or not
    // the directory could be made.
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    return dir;
}

}  // namespace host
