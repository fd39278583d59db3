#pragma once
#include <map>
#include <string>

#include <SDL.h>

#include "host/render/PictureLibrary.h"

namespace host {

// Textures of the library's pictures for one SDL renderer, made on first use and shrunk once to
// the size they are drawn at (pictures are drawn for 1080 × 1920), so a small window neither
// scales big pictures every frame nor keeps them in memory twice at full size. Once a texture
// holds a picture the library may give its pixels back (where its cache can read them again):
// with the software renderer a texture is itself processor memory.
class SdlTextureCache {
  public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        const Picture* picture = nullptr;
        float scale = 1.0f;  // texture pixels per picture pixel
    };

    SdlTextureCache(SDL_Renderer* renderer, const PictureLibrary& pictures);
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // Texture pixels per picture pixel for everything made from now on (0.125 steps, at most 1).
    void SetTargetScale(float scale);
    // Whether pictures no cache holds give their pixels back too once a texture holds them, to
    // be painted again for a later reader: worth it where frames are few and far apart.
    void ShedPicturesToRepaint(bool shed) { remakeShed_ = shed; }
    // Null texture for an unknown or empty picture.
    const Entry& Get(const std::string& name);
    // Frees the texture of `name`, if any; a later Get makes it again.
    void Release(const std::string& name);
    // Frees every texture.
    void Clear();
    // Where pictures give their pixels back to be painted again, gives back those of `name`
    // when no texture was made of them: a picture asked for its size only.
    void GiveBackUndrawn(const std::string& name) const;
    const PictureLibrary& Pictures() const { return pictures_; }
    std::size_t Count() const { return entries_.size(); }
    // Changes whenever the textures are made anew (another scale or another library).
    unsigned Generation() const { return generation_; }
    // A new surface holding the pixels the texture of the picture `name` is made of (the
    // caller frees it); null when it cannot be made.
    SDL_Surface* TexturePixels(const std::string& name) const;
    // Calls `use` with the picture `name` whole, its pixels read back for the call where the
    // library gave them back once a texture held them (and given back again after).
    template <typename Use>
    auto WithPixels(const std::string& name, Use use) const {
        const Picture* picture = pictures_.Full(name);
        if (!picture)
            return decltype(use(*picture)){};
        auto result = use(*picture);
        pictures_.Shed(name, remakeShed_);
        return result;
    }

  private:
    SDL_Surface* Scaled(const Picture& picture) const;
    Entry Make(const std::string& name) const;

    SDL_Renderer* renderer_;
    const PictureLibrary& pictures_;
    std::map<std::string, Entry> entries_;
    float scale_ = 1.0f;
    unsigned version_ = 0;
    unsigned generation_ = 0;
    bool remakeShed_ = false;
};

}  // namespace host
