#include "host/sdl/SdlScreenshot.h"

#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include "host/AtomicFile.h"

namespace host {

bool SdlScreenshot::Save(SDL_Renderer* renderer, const SDL_Rect& area,
                         const std::filesystem::path& png) {
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot)
        return false;
    const bool read = SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                           shot->pitch) == 0;
    const bool saved = read && Save(shot, png);
    if (!read)
        spdlog::warn("cannot read the frame back: {}", SDL_GetError());
    SDL_FreeSurface(shot);
    return saved;
}

namespace {

// An SDL stream that appends what is written to a string: the picture is encoded in memory
// first, so the file is written with every step checked and appears only whole.
SDL_RWops* StringStream(std::string& into) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream)
        return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &into;
    stream->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    stream->seek = [](SDL_RWops* self, Sint64, int) -> Sint64 { return SDL_RWsize(self); };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

}  // namespace

bool SdlScreenshot::Encode(SDL_Surface* surface, std::string& png) {
    // A picture of the screen: 8-bit red, green and blue, whatever the target kept as alpha.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
    if (!rgb) {
        spdlog::error("cannot convert the frame to RGB: {}", SDL_GetError());
        return false;
    }
    png.clear();
    SDL_RWops* stream = StringStream(png);
    const bool encoded = stream && IMG_SavePNG_RW(rgb, stream, 1) == 0;
    SDL_FreeSurface(rgb);
    if (!encoded)
        spdlog::error("cannot encode the frame as PNG: {}", IMG_GetError());
    return encoded;
}

bool SdlScreenshot::Save(SDL_Surface* surface, const std::filesystem::path& png) {
    std::string encoded, error;
    if (!Encode(surface, encoded))
        return false;
    if (!AtomicFile::Write(png, encoded, &error)) {
        spdlog::error("cannot write the picture {}", error);
        return false;
    }
    return true;
}

}  // namespace host
