/*
 * Turns library pictures into textures at a stepped target scale and keeps them by name. A miss in
 * Get goes through Make and TexturePixels to WithPixels, which borrows the full pixels, lets
 * Scaled copy them and then offers them back to the library. Changing the scale step, or calling
 * SetTargetScale after the library's version moved, drops every texture and raises the generation
 * that dependent caches can key on.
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

void SdlTextureCache::SetTargetScale(float scale) {
    // Rounded up to the next eighth, so textures are not made smaller than the target needs: 0.55
    // becomes ceil(4.4) / 8 = 0.625. Small window changes within a step remake nothing.
    const float stepped = std::clamp(std::ceil(scale * 8.0f) / 8.0f, 0.125f, 1.0f);
    // The library's version is compared only here, not in Get, so this must be called for a
    // changed library to take effect.
    if (stepped == scale_ && version_ == pictures_.Version())
        return;
    // Invalidates the references and textures handed out by Get.
    Clear();
    ++generation_;
    scale_ = stepped;
    version_ = pictures_.Version();
}

const SdlTextureCache::Entry& SdlTextureCache::Get(const std::string& name) {
    auto it = entries_.find(name);
    if (it != entries_.end())
        return it->second;
    const Picture* picture = pictures_.Get(name);
    Entry entry = picture && !picture->Empty() ? Make(name) : Entry{};
    entry.picture = picture;
    // Failures and unknown names are stored as well. A map keeps its elements in place, so the
    // returned reference survives later insertions, until Release or Clear.
    return entries_.emplace(name, entry).first->second;
}

void SdlTextureCache::Release(const std::string& name) {
    auto it = entries_.find(name);
    if (it == entries_.end())
        return;
    if (it->second.texture)
        SDL_DestroyTexture(it->second.texture);
    entries_.erase(it);
}

void SdlTextureCache::GiveBackUndrawn(const std::string& name) const {
    // A name with an entry is left alone: making its texture already offered the pixels back
    // through WithPixels.
    if (remakeShed_ && !entries_.count(name))
        pictures_.Shed(name, true);
}

SDL_Surface* SdlTextureCache::TexturePixels(const std::string& name) const {
    return WithPixels(name, [this](const Picture& picture) { return Scaled(picture); });
}

SDL_Surface* SdlTextureCache::Scaled(const Picture& picture) const {
    SDL_Surface* full = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(picture.pixels.data()), picture.width, picture.height, 32,
        picture.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!full)
        return nullptr;
    SDL_SetSurfaceBlendMode(full, SDL_BLENDMODE_NONE);  // a copy, not a blend over nothing
    // A picture painted at a lower density than the reference one is shrunk only as far as the
    // target needs, never enlarged.
    const float scale =
        std::min(1.0f, scale_ * Picture::kReferencePixelsPerUnit / picture.pixelsPerUnit);
    // At half the reference density and a target scale of 0.5 the factor is 1, so the size is
    // kept. The floor of 1 keeps thin pictures: 3 pixels at 0.125 would round to 0.
    const int w = std::max(1, static_cast<int>(std::lround(picture.width * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(picture.height * scale)));
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // An unchanged size is copied exactly instead of being filtered.
    const bool made = out && (w == picture.width && h == picture.height
                                  ? SDL_BlitSurface(full, nullptr, out, nullptr) == 0
                                  : SDL_SoftStretchLinear(full, nullptr, out, nullptr) == 0);
    SDL_FreeSurface(full);
    if (!made && out) {
        SDL_FreeSurface(out);
        out = nullptr;
    }
    return out;
}

SdlTextureCache::Entry SdlTextureCache::Make(const std::string& name) const {
    Entry entry;
    SDL_Surface* source = TexturePixels(name);
    if (!source)
        return entry;
    entry.texture = SDL_CreateTextureFromSurface(renderer_, source);
    // Taken from the rounded width, not the requested factor: 101 pixels at 0.5 become 51, a scale
    // of about 0.505.
    entry.scale = static_cast<float>(source->w) / static_cast<float>(pictures_.Get(name)->width);
    if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    }
    SDL_FreeSurface(source);
    return entry;
}

}  // namespace host
