/*
 * Keeps textures already stretched to their drawn size, but makes one only when the same key was
 * asked for in the previous frame too. Get records misses in one set and checks them against the
 * other, and EndFrame rotates the two, so it must run once per frame for the test to hold.
 */
#include "host/sdl/SdlStretchCache.h"

#include "host/sdl/SdlTextureEviction.h"

namespace host {

SdlStretchCache::~SdlStretchCache() {
    for (auto& [key, entry] : entries_) {
        if (entry.texture)
            SDL_DestroyTexture(entry.texture);
    }
}

SDL_Texture* SdlStretchCache::Get(const std::string& name, const SdlTextureCache::Entry& entry,
                                  int width, int height) {
    if (width <= 0 || height <= 0 || !entry.picture)
        return nullptr;
    // The generation makes entries from an earlier scale or library miss; they are no longer
    // stamped and age out.
    const std::string key = name + "@" + std::to_string(textures_.Generation()) + "/" +
                            std::to_string(width) + "x" + std::to_string(height);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        // A size first asked for in frame 5 returns null throughout that frame and is made in
        // frame 6 if asked for again.
        askedThisFrame_.insert(key);
        if (!askedLastFrame_.count(key))
            return nullptr;
        it = entries_.emplace(key, Entry{Make(name, width, height), 0}).first;
    }
    // A failed stretch is kept as a null texture and stamped alike, so it is not retried while in
    // use.
    it->second.lastUsed = frame_;
    return it->second.texture;
}

// The same steps as the renderer's own scaled copy: the texture's pixels stretched linearly
// from the whole texture to the whole drawn size.
SDL_Texture* SdlStretchCache::Make(const std::string& name, int width, int height) const {
    SDL_Surface* source = textures_.TexturePixels(name);
    SDL_Surface* out =
        source ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)
               : nullptr;
    SDL_Texture* texture = nullptr;
    if (out && SDL_SoftStretchLinear(source, nullptr, out, nullptr) == 0)
        texture = SDL_CreateTextureFromSurface(renderer_, out);
    SDL_FreeSurface(out);
    SDL_FreeSurface(source);
    return texture;
}

void SdlStretchCache::EndFrame(std::uint64_t frames) {
    ++frame_;
    EvictUnusedTextures(entries_, frame_, frames);
    // This frame's misses become last frame's, and the older set is emptied for reuse.
    askedLastFrame_.swap(askedThisFrame_);
    askedThisFrame_.clear();
}

}  // namespace host
