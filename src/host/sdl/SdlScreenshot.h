#pragma once
#include <filesystem>

#include <SDL.h>

namespace host {

// Writes what an SDL renderer has drawn as a PNG of 8-bit red, green and blue, in the renderer's
// output pixels. The file is written whole or not at all (AtomicFile); a failure is logged.
class SdlScreenshot {
  public:
    static bool Save(SDL_Renderer* renderer, const SDL_Rect& area,
                     const std::filesystem::path& png);
    // `frame` (ARGB8888) is turned into red, green and blue in place and encoded as it is
    // written, so a capture holds no second frame-sized copy: afterwards the frame's pixels are
    // no longer its picture, and are drawn anew before they are read again.
    static bool SaveConsuming(SDL_Surface* frame, const std::filesystem::path& png);
};

}  // namespace host
