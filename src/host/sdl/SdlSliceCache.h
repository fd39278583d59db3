#pragma once
#include <cstdint>
#include <map>
#include <string>

#include <SDL.h>

#include "host/render/Picture.h"
#include "host/sdl/SdlTextureCache.h"

namespace host {

// Pictures resized once to the size they are drawn at and kept as textures: nine-slice panels
// (corners kept, edges and middle stretched) and plain interface images. A frame then copies
// each one pixel for pixel; the software renderer's stretched, blended copies are its slowest.
class SdlSliceCache {
  public:
    SdlSliceCache(SDL_Renderer* renderer, const SdlTextureCache& textures)
        : renderer_(renderer), textures_(textures) {}
    ~SdlSliceCache();
    SdlSliceCache(const SdlSliceCache&) = delete;
    SdlSliceCache& operator=(const SdlSliceCache&) = delete;

    // `picture` (named `name`, its pixels read through the texture cache) as a width × height panel
    // whose borders are scaled by `borderScale`, or stretched whole when not `sliced`; null when it
    // cannot be made.
    SDL_Texture* Get(const std::string& name, const Picture& picture, int width, int height,
                     float borderScale, bool sliced = true);
    // Frees the panels not drawn for `frames` frames; call once a frame.
    void EndFrame(std::uint64_t frames = 120);
    std::size_t Count() const { return entries_.size(); }

  private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
    };
    static SDL_Surface* Compose(const Picture& picture, int width, int height, float borderScale,
                                bool sliced);

    SDL_Renderer* renderer_;
    const SdlTextureCache& textures_;
    std::map<std::string, Entry> entries_;
    std::uint64_t frame_ = 0;
};

}  // namespace host
