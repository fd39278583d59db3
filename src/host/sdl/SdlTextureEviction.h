#pragma once
#include <cstdint>

#include <SDL.h>

namespace host {

// Frees the textures of cache entries (maps whose values hold `texture` and `lastUsed`) that
// have not been drawn for more than `frames` frames, counting `frame` as the current one.
template <typename Entries>
void EvictUnusedTextures(Entries& entries, std::uint64_t frame, std::uint64_t frames) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (frame - it->second.lastUsed > frames) {
            if (it->second.texture)
                SDL_DestroyTexture(it->second.texture);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace host
