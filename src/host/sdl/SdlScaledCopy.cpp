/*
 * Draws a texture stretched over a rectangle, sending the renderer only the pixels inside a clip
 * rectangle. The drawing code rounds the target to whole pixels, cuts columns and rows separately
 * into at most three pieces each, and copies every pairing of the two. Cuts fall where texels
 * begin in the full stretch, so a clipped part keeps the uncut picture's texel edges.
 */
#include "host/sdl/SdlScaledCopy.h"

#include <algorithm>

namespace host {
namespace {

// The first pixel of texel `k` of `size` texels drawn over `length` pixels from `start`.
int PixelOf(int k, int size, int start, int length) {
    // Widened before multiplying, as texel times length can exceed an int. Adding half of `size`
    // rounds to nearest: 4 texels over 10 pixels begin at 0, 3, 5 and 8.
    const long long scaled = static_cast<long long>(k) * length;
    return start + static_cast<int>((scaled + size / 2) / size);
}

}  // namespace

int SdlScaledCopy::Cut(int size, int start, int length, int clipStart, int clipEnd, Piece out[3]) {
    const int from = std::max(start, clipStart), to = std::min(start + length, clipEnd);
    if (size <= 0 || to <= from)
        return 0;
    // Texels [inner, innerEnd) begin and end inside the clip.
    int inner = static_cast<int>(static_cast<long long>(from - start) * size / length);
    // The division only estimates; these loops settle on the first texel starting at or after
    // `from`.
    while (inner > 0 && PixelOf(inner - 1, size, start, length) >= from)
        --inner;
    while (inner < size && PixelOf(inner, size, start, length) < from)
        ++inner;
    int innerEnd = static_cast<int>(static_cast<long long>(to - start) * size / length) + 1;
    innerEnd = std::min(innerEnd, size);
    while (innerEnd > 0 && PixelOf(innerEnd, size, start, length) > to)
        --innerEnd;
    while (innerEnd < size && PixelOf(innerEnd + 1, size, start, length) <= to)
        ++innerEnd;
    int pieces = 0;
    // With those 4 texels over 10 pixels, clip 6 to 7 gives inner 3 and innerEnd 2, so texel 2
    // alone covers it. Clip 4 to 9 gives three pieces: texels 1, 2 and 3 over 1, 3 and 1 pixels.
    if (innerEnd < inner) {  // one texel fills what shows
        out[pieces++] = {innerEnd, 1, from, to - from};
        return pieces;
    }
    const int innerFirst = PixelOf(inner, size, start, length);
    const int innerLast = PixelOf(innerEnd, size, start, length);
    if (innerFirst > from)
        out[pieces++] = {inner - 1, 1, from, innerFirst - from};
    // When shrinking, several texels can round to the same pixel, leaving no width to draw.
    if (innerEnd > inner && innerLast > innerFirst)
        out[pieces++] = {inner, innerEnd - inner, innerFirst, innerLast - innerFirst};
    if (to > innerLast)
        out[pieces++] = {innerEnd, 1, innerLast, to - innerLast};
    return pieces;
}

void SdlScaledCopy::Draw(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect& dst,
                         const SDL_Rect& clip) {
    SDL_Rect whole{};
    if (SDL_QueryTexture(texture, nullptr, nullptr, &whole.w, &whole.h) == 0)
        Draw(renderer, texture, whole, dst, clip);
}

void SdlScaledCopy::Draw(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& src,
                         const SDL_FRect& dst, const SDL_Rect& clip) {
    const SDL_Rect to{static_cast<int>(dst.x), static_cast<int>(dst.y),
                      std::max(1, static_cast<int>(dst.w)), std::max(1, static_cast<int>(dst.h))};
    const bool inside = to.x >= clip.x && to.y >= clip.y && to.x + to.w <= clip.x + clip.w &&
                        to.y + to.h <= clip.y + clip.h;
    // An unscaled copy goes out whole, even where it reaches past `clip`.
    if (inside || (to.w == src.w && to.h == src.h)) {
        SDL_RenderCopy(renderer, texture, &src, &to);
        return;
    }
    Piece across[3], down[3];
    const int columns = Cut(src.w, to.x, to.w, clip.x, clip.x + clip.w, across);
    const int rows = Cut(src.h, to.y, to.h, clip.y, clip.y + clip.h, down);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const SDL_Rect part{src.x + across[c].texel, src.y + down[r].texel, across[c].texels,
                                down[r].texels};
            const SDL_Rect where{across[c].first, down[r].first, across[c].count, down[r].count};
            SDL_RenderCopy(renderer, texture, &part, &where);
        }
    }
}

}  // namespace host
