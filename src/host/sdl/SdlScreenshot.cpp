/*
 * Copies what the renderer has drawn into a temporary ARGB surface and passes it to the surface
 * overload, which makes every pixel opaque and writes the PNG. Failing to read or write is logged
 * and reported as false.
 */
#include "host/sdl/SdlScreenshot.h"

#include <SDL_image.h>
#include <spdlog/spdlog.h>

namespace host {

bool SdlScreenshot::Save(SDL_Renderer* renderer, const SDL_Rect& area,
                         const std::filesystem::path& png) {
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot)
        return false;
    const bool read = SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                           shot->pitch) == 0;
    // A failed read skips the write, so no blank picture replaces the file; the surface is freed
    // either way.
    const bool saved = read && Save(shot, png);
    if (!read)
        spdlog::warn("cannot read the frame back: {}", SDL_GetError());
    SDL_FreeSurface(shot);
    return saved;
}

// The alpha is changed in the caller's own surface, not in a copy.
bool SdlScreenshot::Save(SDL_Surface* surface, const std::filesystem::path& png) {
    // The frame is a picture of the screen: every pixel opaque, whatever the target kept as alpha.
    if (surface->format->format == SDL_PIXELFORMAT_ARGB8888 && SDL_LockSurface(surface) == 0) {
        for (int y = 0; y < surface->h; ++y) {
            // The pitch counts bytes and may exceed w * 4, hence the byte pointer.
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                                  y * surface->pitch);
            for (int x = 0; x < surface->w; ++x)
                row[x] |= 0xFF000000u;
        }
        SDL_UnlockSurface(surface);
    }
    if (IMG_SavePNG(surface, png.string().c_str()) != 0) {
        spdlog::warn("cannot write {}: {}", png.string(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace host
