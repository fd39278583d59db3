#pragma once
#include <memory>

#include <SDL.h>

namespace host {

// Frees what SDL made, each with its own destroy call, so an SDL handle can be a unique_ptr and
// an exception between making and freeing loses nothing.
struct SdlDelete {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

using SdlWindowHandle = std::unique_ptr<SDL_Window, SdlDelete>;
using SdlRendererHandle = std::unique_ptr<SDL_Renderer, SdlDelete>;
using SdlTextureHandle = std::unique_ptr<SDL_Texture, SdlDelete>;
using SdlSurfaceHandle = std::unique_ptr<SDL_Surface, SdlDelete>;

}  // namespace host
