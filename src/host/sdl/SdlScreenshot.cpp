/*
 * Reads a rectangle of the renderer's output back in bands and feeds it row by row to a PNG
 * encoder writing into an atomic file. Save supplies a reader that fills one reused surface;
 * SaveInBands calls it from inside the write callback, so the picture must not change until the
 * write returns. The callback only sets flags, and the outcome is logged once afterwards.
 */
#include "host/sdl/SdlScreenshot.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "host/AtomicFile.h"
#include "host/sdl/PngRowWriter.h"
#include "host/sdl/SdlHandles.h"

namespace host {

bool SdlScreenshot::Save(SDL_Renderer* renderer, const SDL_Rect& area,
                         const std::filesystem::path& png) {
    const int rows = std::max(1, std::min(kBandRows, area.h));
    SdlSurfaceHandle shot(
        SDL_CreateRGBSurfaceWithFormat(0, area.w, rows, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!shot)
        return false;
    // Each call overwrites the same surface, so a band has to be encoded before the next is read.
    const auto readBand = [&](int top, int count) -> SDL_Surface* {
        const SDL_Rect part{area.x, area.y + top, area.w, count};
        if (SDL_RenderReadPixels(renderer, &part, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                 shot->pitch) == 0)
            return shot.get();
        spdlog::warn("cannot read the frame back: {}", SDL_GetError());
        return nullptr;
    };
    return SaveInBands(area.w, area.h, rows, readBand, png);
}

bool SdlScreenshot::SaveInBands(int width, int height, int bandRows, const Band& band,
                                const std::filesystem::path& png) {
    // Only an encoder that failed while the file took every byte is the encoder's fault.
    bool encodeFailed = false, drawFailed = false;
    const auto encode = [&](const AtomicFile::Sink& sink) {
        PngRowWriter writer(sink, width, height);
        // bandRows must be above zero or top would not advance. A height of 1000 in bands of 240
        // gives four full bands and a last one of 40 rows.
        for (int top = 0; top < height; top += bandRows) {
            const int rows = std::min(bandRows, height - top);
            SDL_Surface* pixels = band(top, rows);
            // Rows are read below as plain 32-bit pixels, so width and format must match exactly.
            // The surface may be taller than asked, as it is for a short last band.
            if (!pixels || pixels->w != width || pixels->h < rows ||
                pixels->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(pixels)) {
                drawFailed = true;
                return false;
            }
            for (int y = 0; y < rows; ++y) {
                // The pitch counts bytes and may include padding, so the step is made on a byte
                // pointer before the cast.
                const auto* row = reinterpret_cast<const std::uint32_t*>(
                    static_cast<const Uint8*>(pixels->pixels) +
                    static_cast<std::size_t>(y) * pixels->pitch);
                if (!writer.Row(row)) {
                    encodeFailed = !writer.Refused();
                    return false;
                }
            }
        }
        const bool finished = writer.Finish();
        encodeFailed = !finished && !writer.Refused();
        return finished;
    };
    std::string error;
    const bool written = AtomicFile::Write(png, encode, &error);
    // The callback returns false for drawing and encoding failures too, so these causes are tested
    // before the general write failure.
    if (drawFailed)
        spdlog::error("cannot draw the picture {}", png.string());
    else if (encodeFailed)
        spdlog::error("cannot encode the picture {} as PNG", png.string());
    else if (!written)
        spdlog::error("cannot write the picture {}", error);
    return written;
}

}  // namespace host
