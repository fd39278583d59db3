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
    const bool saved = read && SaveConsuming(shot, png);
    if (!read)
        spdlog::warn("cannot read the frame back: {}", SDL_GetError());
    SDL_FreeSurface(shot);
    return saved;
}

namespace {

// An SDL stream that hands what is written to the file's sink, so that the encoded picture is
// never whole in memory; a failed write fails the encoding. It can tell where it is, no more.
struct SinkPlace {
    const AtomicFile::Sink* sink;
    Sint64 written = 0;
    bool refused = false;  // the file would not take a piece
};

SDL_RWops* SinkStream(SinkPlace& place) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream)
        return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &place;
    stream->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<SinkPlace*>(self->hidden.unknown.data1)->written;
    };
    stream->seek = [](SDL_RWops* self, Sint64, int) -> Sint64 { return SDL_RWsize(self); };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto& place = *static_cast<SinkPlace*>(self->hidden.unknown.data1);
        if (!(*place.sink)(std::string_view(static_cast<const char*>(data), size * count))) {
            place.refused = true;
            return 0;
        }
        place.written += static_cast<Sint64>(size * count);
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

// Packs each ARGB row into red, green and blue bytes at the front of the same memory: a packed
// pixel never lies beyond the one it came from, so nothing is overwritten before it is read.
SDL_Surface* PackedRgb(SDL_Surface* frame) {
    if (frame->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(frame))
        return nullptr;
    auto* bytes = static_cast<Uint8*>(frame->pixels);
    const int pitch = frame->w * 3;
    for (int y = 0; y < frame->h; ++y) {
        const auto* in =
            reinterpret_cast<const Uint32*>(bytes + static_cast<size_t>(y) * frame->pitch);
        Uint8* out = bytes + static_cast<size_t>(y) * pitch;
        for (int x = 0; x < frame->w; ++x, out += 3) {
            const Uint32 p = in[x];
            out[0] = static_cast<Uint8>(p >> 16);
            out[1] = static_cast<Uint8>(p >> 8);
            out[2] = static_cast<Uint8>(p);
        }
    }
    return SDL_CreateRGBSurfaceWithFormatFrom(bytes, frame->w, frame->h, 24, pitch,
                                              SDL_PIXELFORMAT_RGB24);
}

}  // namespace

bool SdlScreenshot::SaveConsuming(SDL_Surface* frame, const std::filesystem::path& png) {
    SDL_Surface* rgb = PackedRgb(frame);
    if (!rgb) {
        spdlog::error("cannot turn the frame into RGB: {}", SDL_GetError());
        return false;
    }
    // Only an encoder that failed while the file took every byte is the encoder's fault.
    bool encodeFailed = false;
    const auto encode = [&](const AtomicFile::Sink& sink) {
        SinkPlace place{&sink};
        SDL_RWops* stream = SinkStream(place);
        const bool encoded = stream && IMG_SavePNG_RW(rgb, stream, 1) == 0;
        encodeFailed = !encoded && !place.refused;
        return encoded;
    };
    std::string error;
    const bool written = AtomicFile::Write(png, encode, &error);
    SDL_FreeSurface(rgb);
    if (encodeFailed)
        spdlog::error("cannot encode the frame as PNG: {}", IMG_GetError());
    else if (!written)
        spdlog::error("cannot write the picture {}", error);
    return written;
}

}  // namespace host
