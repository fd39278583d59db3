#pragma once
#include <SDL.h>

namespace host {

// An unturned, unmirrored copy of a texture stretched to `dst`, kept inside `clip`.
// SDL's software renderer scales a copy whose rectangle leaves its target into a temporary
// surface of the whole rectangle first, so a backdrop larger than the screen would cost more
// than the screen each time it is drawn. Here such a copy is cut at whole texels into the part
// whose texels lie wholly inside `clip`, stretched as before, and the texels cut by the edge,
// each stretched over the pixels of it that show: no piece leaves `clip`, and pixels move by at
// most one where a piece begins.
class SdlScaledCopy {
  public:
    // The pixels [first, first + count) of one axis of a copy that show texels [texel,
    // texel + texels).
    struct Piece {
        int texel = 0;
        int texels = 0;
        int first = 0;
        int count = 0;
    };
    // The pieces of one axis, at most three: `size` texels drawn at the whole pixels
    // [start, start + length) and seen through [clipStart, clipEnd).
    static int Cut(int size, int start, int length, int clipStart, int clipEnd, Piece out[3]);
    // Copies `texture` (tinted and blended as it is set) to `dst`, truncated to whole pixels
    // as SDL places it, within `clip`.
    static void Draw(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect& dst,
                     const SDL_Rect& clip);
    // The same for the texels `src` of the texture.
    static void Draw(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& src,
                     const SDL_FRect& dst, const SDL_Rect& clip);
};

}  // namespace host
