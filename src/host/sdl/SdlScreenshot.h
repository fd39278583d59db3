#pragma once
#include <filesystem>
#include <functional>

#include <SDL.h>

namespace host {

// Writes what an SDL renderer has drawn as a PNG of 8-bit red, green and blue, in the renderer's
// output pixels, a band of rows at a time, so no frame-sized copy is made for it. The file is
// written whole or not at all (AtomicFile); a failure is logged.
class SdlScreenshot {
  public:
    // The rows a band holds: an eighth of a tall screen, a megabyte at 1080 pixels across.
    static constexpr int kBandRows = 240;

    static bool Save(SDL_Renderer* renderer, const SDL_Rect& area,
                     const std::filesystem::path& png);
    // Puts rows [top, top + rows) of the picture in a surface (ARGB8888, from its first row)
    // and returns it, or null when it cannot; the surface stays the caller's.
    using Band = std::function<SDL_Surface*(int top, int rows)>;
    // A width × height picture asked for band by band, `bandRows` at a time.
    static bool SaveInBands(int width, int height, int bandRows, const Band& band,
                            const std::filesystem::path& png);
};

}  // namespace host
