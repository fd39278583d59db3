#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include <SDL.h>

#include "host/sdl/SdlTextureCache.h"

namespace host {

// Textures of the texture cache's pictures stretched once to the whole-pixel size they are
// drawn at, so a frame copies them pixel for pixel. The software renderer stretches a scaled
// copy into a temporary surface of the drawn size on every copy and blends that; stretching the
// same pixels the same way once gives the same picture without the cost. A size is kept only
// once it has held for two frames: a sprite growing or shrinking every frame is left to the
// renderer rather than stretched anew each time.
class SdlStretchCache {
  public:
    SdlStretchCache(SDL_Renderer* renderer, const SdlTextureCache& textures)
        : renderer_(renderer), textures_(textures) {}
    ~SdlStretchCache();
    SdlStretchCache(const SdlStretchCache&) = delete;
    SdlStretchCache& operator=(const SdlStretchCache&) = delete;

    // `entry` (the texture cache's entry of `name`) stretched to width × height; null while
    // the size is new or when it cannot be made.
    SDL_Texture* Get(const std::string& name, const SdlTextureCache::Entry& entry, int width,
                     int height);
    // Frees the textures not drawn for `frames` frames; call once a frame.
    void EndFrame(std::uint64_t frames = 120);
    std::size_t Count() const { return entries_.size(); }

  private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
    };
    SDL_Texture* Make(const std::string& name, int width, int height) const;

    SDL_Renderer* renderer_;
    const SdlTextureCache& textures_;
    std::map<std::string, Entry> entries_;
    std::set<std::string> askedThisFrame_;
    std::set<std::string> askedLastFrame_;
    std::uint64_t frame_ = 0;
};

}  // namespace host
