/*
 * Compares SdlScaledCopy, which draws only the part of a scaled texture inside a clip, with SDL's
 * own scaled copy on a small software target. Drawn makes one picture either way; the tests then
 * hold the two results to within a pixel, or to within one texel's step of colour when blended.
 * BlockWatch swaps SDL's allocators for hooks that note the largest request, to show that no
 * buffer of the destination's size is made. The last test checks the arithmetic of the cut alone,
 * with no renderer.
 */
#include <algorithm>
#include <cstdlib>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "host/sdl/SdlScaledCopy.h"

namespace {

// The largest block SDL asks for while a hook is installed.
std::size_t largestBlock = 0;
SDL_malloc_func sdlMalloc = nullptr;
SDL_calloc_func sdlCalloc = nullptr;
SDL_realloc_func sdlRealloc = nullptr;
SDL_free_func sdlFree = nullptr;

void* Malloc(std::size_t size) {
    largestBlock = std::max(largestBlock, size);
    return sdlMalloc(size);
}
void* Calloc(std::size_t n, std::size_t size) {
    largestBlock = std::max(largestBlock, n * size);
    return sdlCalloc(n, size);
}
void* Realloc(void* p, std::size_t size) {
    largestBlock = std::max(largestBlock, size);
    return sdlRealloc(p, size);
}

// Records the largest block SDL allocates during the object's life.
struct BlockWatch {
    BlockWatch() {
        // Only one watch may live at a time: a nested one would save these hooks as SDL's own, and
        // Malloc would then call itself without end.
        SDL_GetMemoryFunctions(&sdlMalloc, &sdlCalloc, &sdlRealloc, &sdlFree);
        // Free stays SDL's own, because the hooks hand out blocks from that same allocator; one
        // may therefore be freed after the watch has ended.
        SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, sdlFree);
        largestBlock = 0;
    }
    ~BlockWatch() { SDL_SetMemoryFunctions(sdlMalloc, sdlCalloc, sdlRealloc, sdlFree); }
};

// A small software target and a texture of distinct texels, scaled across its edges.
class ScaledCopyTest : public ::testing::Test {
  protected:
    static constexpr int kW = 40, kH = 30, kTexels = 8;

    void SetUp() override {
        target_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(target_);
        ASSERT_NE(renderer_, nullptr);
        texels_.resize(kTexels * kTexels);
        std::vector<Uint32>& texels = texels_;
        // Red runs from 3 to 255 in steps of 4, so no two texels are alike and a pixel's colour
        // tells which texel it came from.
        for (int i = 0; i < kTexels * kTexels; ++i)
            texels[i] = 0xFF000000u | static_cast<Uint32>(i * 4 + 3) << 16 |
                        static_cast<Uint32>((i * 37) & 0xFF) << 8 | static_cast<Uint32>(i * 3);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     kTexels, kTexels);
        SDL_UpdateTexture(texture_, nullptr, texels.data(), kTexels * 4);
    }
    void TearDown() override {
        SDL_DestroyTexture(texture_);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(target_);
    }

    // The target's pixels after one copy to `dst`, SDL's own way or cut to the clip.
    // With `part`, only those texels are copied.
    std::vector<Uint32> Drawn(const SDL_FRect& dst, bool cut, const SDL_Rect* part = nullptr) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        const SDL_Rect clip{0, 0, kW, kH};
        if (cut && part)
            host::SdlScaledCopy::Draw(renderer_, texture_, *part, dst, clip);
        else if (cut)
            host::SdlScaledCopy::Draw(renderer_, texture_, dst, clip);
        else
            SDL_RenderCopyF(renderer_, texture_, part, &dst);
        // SDL may batch its draw commands; without the flush the surface could still lack the copy
        // when its pixels are read.
        SDL_RenderFlush(renderer_);
        const auto* p = static_cast<const Uint32*>(target_->pixels);
        return {p, p + kW * kH};
    }

    std::vector<Uint32> texels_;
    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
};

// Whether `now` is what `before` shows within a pixel of (x, y).
bool ShownNearby(const std::vector<Uint32>& before, int w, int h, int x, int y, Uint32 now) {
    for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny) {
        for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
            if (before[ny * w + nx] == now)
                return true;
        }
    }
    return false;
}

// The shifts 0, 8 and 16 take blue, green and red; alpha is left out. 0xFF203040 against
// 0xFF203A40 gives 10, from green.
int LargestChannelDifference(Uint32 a, Uint32 b) {
    int largest = 0;
    for (int shift = 0; shift < 24; shift += 8)
        largest = std::max(largest, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                             static_cast<int>((b >> shift) & 0xFF)));
    return largest;
}

TEST_F(ScaledCopyTest, CrossingEachEdgeShowsTheSamePictureWithinAPixel) {
    const SDL_FRect cases[] = {
        {-13.4f, 4.0f, 30.0f, 20.0f},  // across the left edge
        {20.7f, 3.2f, 30.0f, 20.0f},   // the right
        {5.0f, -9.6f, 20.0f, 26.0f},   // the top
        {6.3f, 17.1f, 20.0f, 26.0f},   // the bottom
        {-7.5f, -6.5f, 60.0f, 45.0f},  // past all four, zoomed
        {-3.0f, 2.0f, 5.0f, 4.0f},     // shrunk below a pixel a texel
    };
    // Texels copied as they are: a texel's edge moves by at most one pixel, for the whole
    // texture or a part of it.
    const SDL_Rect part{2, 1, 5, 6};
    for (const SDL_FRect& dst : cases) {
        for (const SDL_Rect* texels : {static_cast<const SDL_Rect*>(nullptr), &part}) {
            const std::vector<Uint32> before = Drawn(dst, false, texels),
                                      after = Drawn(dst, true, texels);
            int differing = 0;
            for (int y = 0; y < kH; ++y) {
                for (int x = 0; x < kW; ++x) {
                    EXPECT_TRUE(ShownNearby(before, kW, kH, x, y, after[y * kW + x]))
                        << "pixel " << x << "," << y << " of a copy to " << dst.x << "," << dst.y;
                    differing += before[y * kW + x] != after[y * kW + x];
                }
            }
            // The nearby test alone would accept small changes everywhere, so their number is
            // limited too: 2 * (40 + 30) = 140 of the 1200 pixels.
            EXPECT_LE(differing, 2 * (kW + kH)) << dst.x << "," << dst.y;
        }
    }
    // Blended, as pictures are: on a smooth picture such as the sky, no channel moves by more
    // than the step between two texels.
    std::vector<Uint32> smooth(kTexels * kTexels);
    // Red rises by 6 a row, from 40 to 82, and green by 6 a column, from 60 to 102, which is where
    // the limit of 6 below comes from.
    for (int i = 0; i < kTexels * kTexels; ++i)
        smooth[i] = 0xFF000000u | static_cast<Uint32>(40 + 6 * (i / kTexels)) << 16 |
                    static_cast<Uint32>(60 + 6 * (i % kTexels)) << 8 | 90u;
    SDL_UpdateTexture(texture_, nullptr, smooth.data(), kTexels * 4);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    for (const SDL_FRect& dst : cases) {
        const std::vector<Uint32> before = Drawn(dst, false), after = Drawn(dst, true);
        int largest = 0;
        for (int i = 0; i < kW * kH; ++i)
            largest = std::max(largest, LargestChannelDifference(before[i], after[i]));
        EXPECT_LE(largest, 6) << dst.x << "," << dst.y;
    }
}

TEST_F(ScaledCopyTest, NoTemporaryOfTheDestinationsSize) {
    // The copy covers the whole target: its full size takes 100 * 80 * 4 = 32000 bytes, the
    // visible 40 by 30 only 4800.
    const SDL_FRect dst{-30.0f, -25.0f, 100.0f, 80.0f};
    const std::size_t whole = static_cast<std::size_t>(dst.w * dst.h) * 4;
    {
        // SDL's own copy runs first to prove that the hooks see such a block. The braces end this
        // watch before the next one starts.
        const BlockWatch watch;
        Drawn(dst, false);
        EXPECT_GE(largestBlock, whole) << "SDL no longer stretches through a temporary";
    }
    const BlockWatch watch;
    Drawn(dst, true);
    EXPECT_LT(largestBlock, static_cast<std::size_t>(kW * kH) * 4);
}

TEST(ScaledCopyCut, PiecesCoverWhatShowsOnceInOrder) {
    struct Case {
        int size, start, length, clipStart, clipEnd;
    };
    const Case cases[] = {{8, -13, 30, 0, 40}, {8, 20, 30, 0, 40},   {8, -7, 60, 0, 40},
                          {8, -3, 5, 0, 40},   {3, -50, 200, 0, 40}, {8, 5, 20, 0, 40},
                          {8, 50, 20, 0, 40}};
    for (const Case& c : cases) {
        host::SdlScaledCopy::Piece pieces[3];
        const int n =
            host::SdlScaledCopy::Cut(c.size, c.start, c.length, c.clipStart, c.clipEnd, pieces);
        // The first row shows pixels 0 to 17 of a copy from -13 to 17, so its pieces must add up
        // to 17. The last starts at 50, past the clip, so from is 50, to is 40 and no piece may
        // come out.
        const int from = std::max(c.start, c.clipStart),
                  to = std::min(c.start + c.length, c.clipEnd);
        // texel holds the last texel used so far; starting at -1 lets the first piece begin at
        // texel 0, and each later one has to start beyond it.
        int at = from, texel = -1;
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(pieces[i].first, at) << c.start;
            EXPECT_GT(pieces[i].count, 0);
            EXPECT_GT(pieces[i].texel, texel);
            EXPECT_GE(pieces[i].texel, 0);
            EXPECT_LE(pieces[i].texel + pieces[i].texels, c.size);
            at += pieces[i].count;
            texel = pieces[i].texel + pieces[i].texels - 1;
        }
        EXPECT_EQ(at, std::max(from, to)) << c.start;
    }
}

}  // namespace
