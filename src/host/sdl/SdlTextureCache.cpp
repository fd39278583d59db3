/*
 * Uploads library pictures on first use, shrunk to the current target scale, and keeps them by
 * name. Entries are not evicted one by one: SetTargetScale drops them all when the stepped scale
 * or the library's version changes, and later Get calls rebuild them.
 */
#include "host/sdl/SdlTextureCache.h"

#include <algorithm>
#include <cmath>

namespace host {

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer, const PictureLibrary& pictures)
    : renderer_(renderer), pictures_(pictures), version_(pictures.Version()) {}

SdlTextureCache::~SdlTextureCache() {
    Clear();
}

void SdlTextureCache::Clear() {
    for (auto& [name, entry] : entries_) {
        if (entry.texture)
            SDL_DestroyTexture(entry.texture);
    }
    entries_.clear();
}

// Rounds up to eighths so textures are not made too small: 0.55 * 8 = 4.4 becomes 5 / 8 = 0.625.
// Small changes of window size thus often keep the textures. Clearing ends every reference Get has
// returned, so call this before fetching entries to draw.
void SdlTextureCache::SetTargetScale(float scale) {
    const float stepped = std::clamp(std::ceil(scale * 8.0f) / 8.0f, 0.125f, 1.0f);
    if (stepped == scale_ && version_ == pictures_.Version())
        return;
    Clear();
    scale_ = stepped;
    version_ = pictures_.Version();
}

const SdlTextureCache::Entry& SdlTextureCache::Get(const std::string& name) {
    auto it = entries_.find(name);
    if (it != entries_.end())
        return it->second;
    const Picture* picture = pictures_.Get(name);
    Entry entry = picture && !picture->Empty() ? Make(*picture) : Entry{};
    entry.picture = picture;
    // Unknown and empty pictures are stored as well, with a null texture, and are not looked up
    // again until the next Clear.
    return entries_.emplace(name, entry).first->second;
}

SdlTextureCache::Entry SdlTextureCache::Make(const Picture& picture) const {
    Entry entry;
    SDL_Surface* full = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(picture.pixels.data()), picture.width, picture.height, 32,
        picture.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!full)
        return entry;
    // Stays the full picture if shrinking fails, which costs memory but still draws.
    SDL_Surface* source = full;
    const int w = std::max(1, static_cast<int>(std::lround(picture.width * scale_)));
    const int h = std::max(1, static_cast<int>(std::lround(picture.height * scale_)));
    if (w != picture.width || h != picture.height) {
        SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (small && SDL_SoftStretchLinear(full, nullptr, small, nullptr) == 0)
            source = small;
        else if (small)
            SDL_FreeSurface(small);
    }
    entry.texture = SDL_CreateTextureFromSurface(renderer_, source);
    // Taken from the real width, not from scale_, because of rounding: 101 pixels at 0.5 become
    // 51, so the scale is 51 / 101, about 0.505.
    entry.scale = static_cast<float>(source->w) / static_cast<float>(picture.width);
    if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    }
    if (source != full)
        SDL_FreeSurface(source);
    SDL_FreeSurface(full);
    return entry;
}

}  // namespace host
