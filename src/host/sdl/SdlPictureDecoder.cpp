/*
 * Decodes image bytes with SDL_image, converts the result to ARGB8888 and copies it into a Picture
 * that owns its pixels. Empty input or a failure in loading or conversion gives nullopt. The input
 * bytes are needed only during the call.
 */
#include "host/sdl/SdlPictureDecoder.h"

#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

namespace host {

std::optional<Picture> SdlPictureDecoder::Decode(std::string_view bytes) {
    if (bytes.empty())
        return std::nullopt;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes IMG_Load_RW close the source, even when loading fails.
    SDL_Surface* loaded = source ? IMG_Load_RW(source, 1) : nullptr;
    if (!loaded)
        return std::nullopt;
    // SDL's ARGB8888 is straight alpha in native words, the layout pictures keep.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb)
        return std::nullopt;
    Picture picture;
    picture.width = argb->w;
    picture.height = argb->h;
    picture.pixels.resize(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h));
    SDL_LockSurface(argb);
    const auto* rows = static_cast<const unsigned char*>(argb->pixels);
    // Rows are copied one by one because the surface's pitch may exceed width times four bytes,
    // while the picture's rows are packed.
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(
            &picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(argb->w)],
            rows + static_cast<std::ptrdiff_t>(y) * argb->pitch,
            static_cast<std::size_t>(argb->w) * sizeof(std::uint32_t));
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    // Downloaded pictures are held by their bottom-left corner.
    picture.pivot = {0.0f, 0.0f};
    return picture;
}

}  // namespace host
