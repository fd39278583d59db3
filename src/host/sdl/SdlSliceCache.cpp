/*
 * Resizes pictures on the processor, uploads each result as a blended texture and keeps it under a
 * key of name, mode, size and border scale. Get composes on a miss, with the pixels lent by the
 * texture cache, and stamps the entry with the current frame; EndFrame advances that frame and
 * evicts by the stamps. Returned textures stay owned by the cache.
 */
#include "host/sdl/SdlSliceCache.h"

#include "host/sdl/SdlTextureEviction.h"

#include <algorithm>
#include <cmath>

namespace host {

// The renderer must still exist here, since SDL frees a renderer's textures along with it.
SdlSliceCache::~SdlSliceCache() {
    for (auto& [key, entry] : entries_) {
        if (entry.texture)
            SDL_DestroyTexture(entry.texture);
    }
}

// Corners keep their (scaled) size, edges stretch one way, the middle both.
SDL_Surface* SdlSliceCache::Compose(const Picture& picture, int width, int height,
                                    float borderScale, bool sliced) {
    // This surface borrows the picture's pixels without copying, so it is freed before the picture
    // can give them back.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(picture.pixels.data()), picture.width, picture.height, 32,
        picture.width * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!source || !out) {
        SDL_FreeSurface(source);
        SDL_FreeSurface(out);
        return nullptr;
    }
    SDL_FillRect(out, nullptr, 0);
    // Without slicing the borders are zero, which leaves the middle cell as the only one with any
    // area: the whole picture stretched.
    const glm::ivec4 b = sliced ? picture.border : glm::ivec4(0);  // left, bottom, right, top
    const int sx[4] = {0, b.x, picture.width - b.z, picture.width};
    const int sy[4] = {0, b.w, picture.height - b.y, picture.height};
    // Borders too wide for the panel shrink together to fit. Two borders of 30 at scale 1 in a
    // width of 40 give 40 / 60, so each becomes 20 and the middle column vanishes. The max avoids
    // dividing by zero when there are no borders.
    const float shrinkX = std::min(1.0f, width / std::max(1.0f, (b.x + b.z) * borderScale));
    const float shrinkY = std::min(1.0f, height / std::max(1.0f, (b.w + b.y) * borderScale));
    auto scaled = [](int border, float scale) {
        return static_cast<int>(std::lround(border * scale));
    };
    const int dx[4] = {0, scaled(b.x, borderScale * shrinkX),
                       width - scaled(b.z, borderScale * shrinkX), width};
    const int dy[4] = {0, scaled(b.w, borderScale * shrinkY),
                       height - scaled(b.y, borderScale * shrinkY), height};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            SDL_Rect from{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            SDL_Rect to{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            // Empty cells are skipped; their pixels, if any, keep the transparent fill.
            if (from.w > 0 && from.h > 0 && to.w > 0 && to.h > 0)
                SDL_SoftStretchLinear(source, &from, out, &to);
        }
    }
    SDL_FreeSurface(source);
    return out;
}

SDL_Texture* SdlSliceCache::Get(const std::string& name, const Picture& picture, int width,
                                int height, float borderScale, bool sliced) {
    if (width <= 0 || height <= 0 || picture.Empty())
        return nullptr;
    // The scale is keyed in thousandths: a sliced "box" of 200 x 80 at 1.5 becomes
    // "box#200x80/1500".
    const std::string key = name + (sliced ? "#" : "@") + std::to_string(width) + "x" +
                            std::to_string(height) + "/" +
                            std::to_string(static_cast<int>(std::lround(borderScale * 1000)));
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Entry entry;
        SDL_Surface* panel = textures_.WithPixels(name, [&](const Picture& whole) {
            return Compose(whole, width, height, borderScale, sliced);
        });
        if (panel) {
            entry.texture = SDL_CreateTextureFromSurface(renderer_, panel);
            if (entry.texture)
                SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            SDL_FreeSurface(panel);
        }
        // A failed panel is stored as a null texture too, so it is not composed again on each draw
        // while it stays in use.
        it = entries_.emplace(key, entry).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture;
}

void SdlSliceCache::EndFrame(std::uint64_t frames) {
    // Advancing first gives a panel drawn in the frame just ended an age of 1; with a limit of 120
    // it goes at the 121st call after its last use.
    ++frame_;
    EvictUnusedTextures(entries_, frame_, frames);
}

}  // namespace host
