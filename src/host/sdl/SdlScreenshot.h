#pragma once
#include <filesystem>

#include <SDL.h>

namespace host {

// Writes what an SDL renderer has drawn as a PNG (opaque, in the renderer's output pixels).
class SdlScreenshot {
  public:
    static bool Save(SDL_Renderer* renderer, const SDL_Rect& area,
                     const std::filesystem::path& png);
    static bool Save(SDL_Surface* surface, const std::filesystem::path& png);
};

}  // namespace host
