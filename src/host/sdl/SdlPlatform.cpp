#include "host/sdl/SdlPlatform.h"

#include <stdexcept>

#include <spdlog/spdlog.h>

#include "host/sdl/SdlRenderer.h"
#include "host/sdl/SdlScreenshot.h"

namespace host {
namespace {
constexpr float kAspect = 9.0f / 16.0f;
constexpr SDL_Color kNightBlue{12, 18, 40, 255};
constexpr SDL_Color kLetterbox{0, 0, 0, 255};
}  // namespace

SdlPlatform::SdlPlatform(const Options& options) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Without a GPU, a GL renderer would be a CPU rasteriser too, only larger and slower than
    // SDL's own; keep the window surface in memory as well.
    const bool software = options.software || !GpuPresent();
    if (software)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
    const Uint32 systems =
        SDL_INIT_VIDEO | SDL_INIT_EVENTS | (options.gamepads ? SDL_INIT_GAMECONTROLLER : 0);
    if (SDL_Init(systems) != 0) {
        throw std::runtime_error(std::string("SDL_Init failed: ") + SDL_GetError());
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden)
        flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window_)
        throw std::runtime_error(std::string("SDL_CreateWindow failed: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, 180, 320);
    openedAt_ = SDL_GetTicks64();
    if (!software)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_)
        throw std::runtime_error(std::string("SDL_CreateRenderer failed: ") + SDL_GetError());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    spdlog::info("drawing with the {} renderer", info.name ? info.name : "unknown");
    drawer_ = std::make_unique<SdlRenderer>(renderer_,
                                            options.pictures ? *options.pictures : noPictures_);
    for (int i = 0; i < SDL_NumJoysticks() && !rumble_; ++i) {
        if (SDL_IsGameController(i))
            rumble_ = SDL_GameControllerOpen(i);
    }
}

SdlPlatform::~SdlPlatform() {
    drawer_.reset();
    if (rumble_)
        SDL_GameControllerClose(rumble_);
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (window_)
        SDL_DestroyWindow(window_);
    SDL_Quit();
}

bool SdlPlatform::GpuPresent() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().rfind("renderD", 0) == 0)
            return true;
    }
    return false;
}

SDL_Rect SdlPlatform::Viewport() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Rect r{0, 0, w, h};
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

// Window coordinates (points) to viewport pixels.
glm::vec2 SdlPlatform::ToScreen(float windowX, float windowY) const {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    const SDL_Rect r = Viewport();
    const float px = windowX * static_cast<float>(ow) / static_cast<float>(ww);
    const float py = windowY * static_cast<float>(oh) / static_cast<float>(wh);
    return {px - static_cast<float>(r.x), py - static_cast<float>(r.y)};
}

PlatformEvents SdlPlatform::Poll() {
    PlatformEvents out;
    SDL_Event e;
    int ow = 1, oh = 1;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                out.quit = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    out.pointer.push_back(
                        {ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                         e.type == SDL_MOUSEBUTTONDOWN});
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP: {
                const SDL_Rect r = Viewport();
                const glm::vec2 p{e.tfinger.x * static_cast<float>(ow) - static_cast<float>(r.x),
                                  e.tfinger.y * static_cast<float>(oh) - static_cast<float>(r.y)};
                out.pointer.push_back({p, e.type == SDL_FINGERDOWN});
                break;
            }
            case SDL_KEYDOWN:
                HandleKey(e.key, out);
                break;
            case SDL_TEXTINPUT:
                out.text += e.text.text;
                break;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(e.window, out);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                out.pause = true;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                out.pause = false;
                break;
            default:
                break;
        }
    }
    return out;
}

void SdlPlatform::HandleKey(const SDL_KeyboardEvent& e, PlatformEvents& out) {
    if (e.repeat == 0 &&
        (e.keysym.scancode == SDL_SCANCODE_ESCAPE || e.keysym.scancode == SDL_SCANCODE_AC_BACK)) {
        out.backKeyDown = true;
    } else if (e.repeat == 0 && e.keysym.scancode == SDL_SCANCODE_F11) {
        ToggleFullscreen();
    } else if (e.keysym.scancode == SDL_SCANCODE_BACKSPACE) {
        ++out.backspaces;
    } else if (e.repeat == 0 && (e.keysym.scancode == SDL_SCANCODE_RETURN ||
                                 e.keysym.scancode == SDL_SCANCODE_KP_ENTER)) {
        out.submitKeyDown = true;
    } else if (IsPaste(e.keysym)) {
        PasteInto(out);
    }
}

bool SdlPlatform::IsPaste(const SDL_Keysym& key) {
    const bool control = (key.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    return (control && key.sym == SDLK_v) ||
           ((key.mod & KMOD_SHIFT) != 0 && key.scancode == SDL_SCANCODE_INSERT);
}

// Pasted text arrives like typed text; the field that takes it drops line breaks.
void SdlPlatform::PasteInto(PlatformEvents& out) {
    if (!SDL_HasClipboardText())
        return;
    if (char* pasted = SDL_GetClipboardText()) {
        out.text += pasted;
        SDL_free(pasted);
    }
}

void SdlPlatform::HandleWindowEvent(const SDL_WindowEvent& e, PlatformEvents& out) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.focus = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            out.focus = false;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            out.pause = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
            if (minimised_)
                out.pause = false;
            minimised_ = false;
            break;
        default:
            break;
    }
}

void SdlPlatform::ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlPlatform::DrawInto(Engine& engine) {
    SDL_SetRenderDrawColor(renderer_, kLetterbox.r, kLetterbox.g, kLetterbox.b, kLetterbox.a);
    SDL_RenderClear(renderer_);
    const SDL_Rect viewport = Viewport();
    SDL_SetRenderDrawColor(renderer_, kNightBlue.r, kNightBlue.g, kNightBlue.b, kNightBlue.a);
    SDL_RenderFillRect(renderer_, &viewport);
    drawer_->DrawFrame(engine, viewport);
}

void SdlPlatform::Draw(Engine& engine) {
    const bool first = lastEngine_ == nullptr;
    lastEngine_ = &engine;
    DrawInto(engine);
    SDL_RenderPresent(renderer_);
    if (first)
        spdlog::info("first frame drawn {} ms after the window opened",
                     SDL_GetTicks64() - openedAt_);
}

bool SdlPlatform::CaptureScreen(const std::filesystem::path& png) {
    if (!lastEngine_)
        return false;
    DrawInto(*lastEngine_);
    return SdlScreenshot::Save(renderer_, Viewport(), png);
}

void SdlPlatform::Vibrate(int milliseconds) {
    if (rumble_ &&
        SDL_GameControllerRumble(rumble_, 0xC000, 0xC000, static_cast<Uint32>(milliseconds)) == 0) {
        return;
    }
    spdlog::info("vibrate {} ms", milliseconds);
}

void SdlPlatform::OpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0)
        spdlog::warn("could not open {}: {}", url, SDL_GetError());
}

std::filesystem::path SdlPlatform::TemporaryCacheDirectory() const {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "umbra-cache";
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    return dir;
}

}  // namespace host
