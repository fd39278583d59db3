#include "host/sdl/OffscreenPlatform.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "host/sdl/SdlGamepads.h"
#include "host/sdl/SdlRenderer.h"
#include "host/sdl/SdlScreenshot.h"

namespace host {

// A headless run makes and frees pictures, textures and bands of up to megabytes for each
// capture, many of them tens of kilobytes (small pictures, texts, panels). glibc maps large
// blocks on their own, but raises that threshold past each one freed, so the next ones would come
// from the heap and keep their pages after they are freed: a fixed, low threshold gives every
// block of a picture's size back as it goes.
OffscreenPlatform::OffscreenPlatform(const PictureLibrary& pictures, glm::ivec2 screenSize)
    : ScriptedPlatform(screenSize), pictures_(pictures) {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 16 * 1024);
#endif
}

OffscreenPlatform::~OffscreenPlatform() {
    if (gamepads_) {
        gamepads_.reset();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    ReleaseTarget();
}

void OffscreenPlatform::ReleaseTarget() {
    drawer_.reset();
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (surface_)
        SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

bool OffscreenPlatform::ReadGamepads() {
    if (gamepads_)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        spdlog::warn("no gamepads: {}", SDL_GetError());
        return false;
    }
    gamepads_ = std::make_unique<SdlGamepads>(SdlGamepads::Which::VirtualOnly);
    return true;
}

PlatformEvents OffscreenPlatform::Poll() {
    if (gamepads_) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            gamepads_->Handle(e, Finger(), Next());
    }
    return ScriptedPlatform::Poll();
}

void OffscreenPlatform::Vibrate(int milliseconds) {
    ScriptedPlatform::Vibrate(milliseconds);
    if (gamepads_)
        gamepads_->Rumble(milliseconds);
}

// The surface follows the screen size, which scripts may change between captures.
void OffscreenPlatform::Prepare(glm::ivec2 size) {
    if (surface_ && surface_->w == size.x && surface_->h == size.y)
        return;
    ReleaseTarget();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_)
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        spdlog::warn("no offscreen renderer: {}", SDL_GetError());
        return;
    }
    drawer_ = std::make_unique<SdlRenderer>(renderer_, pictures_);
    drawer_->KeepStretchedSprites(false);
    drawer_->RepaintPictures(true);
    drawer_->DropTexturesOnceDrawn(true);
}

SDL_Surface* OffscreenPlatform::DrawOffscreen(float scale) {
    const glm::ivec2 size =
        glm::max(glm::ivec2(glm::round(glm::vec2(ScreenSize()) * scale)), glm::ivec2(1));
    return DrawRows(size, 0, size.y);
}

// Rows [top, top + rows) of a frame of `size` pixels, at the top of the surface.
SDL_Surface* OffscreenPlatform::DrawRows(glm::ivec2 size, int top, int rows) {
    if (!engine_)
        return nullptr;
    Prepare({size.x, rows});
    if (!drawer_)
        return nullptr;
    const SDL_Rect frame{0, 0, size.x, size.y}, band{0, -top, size.x, size.y};
    SDL_RenderSetViewport(renderer_, &band);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    drawer_->DrawFrame(*engine_, frame);
    SDL_RenderFlush(renderer_);
    return surface_;
}

// A capture draws the frame a band of rows at a time and writes each band before the next, so
// it never holds the whole frame. Captures are rare and headless runs draw nothing else, so the
// band and the textures made for it go once the picture is written.
bool OffscreenPlatform::CaptureScreen(const std::filesystem::path& png) {
    const glm::ivec2 size = glm::max(glm::ivec2(ScreenSize()), glm::ivec2(1));
    const int bandRows = std::min(SdlScreenshot::kBandRows, size.y);
    const bool saved =
        engine_ && SdlScreenshot::SaveInBands(
                       size.x, size.y, bandRows,
                       [&](int top, int) { return DrawRows(size, top, bandRows); }, png);
    ReleaseTarget();
    return saved;
}

}  // namespace host
