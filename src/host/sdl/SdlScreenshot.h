#pragma once
#include <filesystem>
#include <string>

#include <SDL.h>

namespace host {

// Writes what an SDL renderer has drawn as a PNG of 8-bit red, green and blue, in the renderer's
// output pixels. The file is written whole or not at all (AtomicFile); a failure is logged.
class SdlScreenshot {
  public:
    static bool Save(SDL_Renderer* renderer, const SDL_Rect& area,
                     const std::filesystem::path& png);
    static bool Save(SDL_Surface* surface, const std::filesystem::path& png);
    static bool Encode(SDL_Surface* surface, std::string& png);
};

}  // namespace host
