/*
 * Writes generated pictures through the PNG row writer into memory and has SDL_image decode them,
 * so the check rests on an independent reader. Rows go in from top to bottom and Finish closes the
 * file; the sink receives the bytes in pieces and may refuse one. The second test tells two
 * failures apart: a sink that refuses and rows that are missing.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "host/sdl/PngRowWriter.h"

namespace {

// Pixels that take every filter somewhere: flat runs, smooth ramps and noise.
std::vector<std::uint32_t> Picture(int w, int h) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    std::uint32_t noise = 12345;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            noise = noise * 1103515245u + 12345u;
            // Rows alternate by y % 3: flat, ramp, noise. On a ramp row green grows by 7 a pixel
            // and carries into red: x = 37 gives 259, that is red 1 and green 3. The noise drops
            // its 8 low bits, which repeat quickly in such a generator.
            const std::uint32_t rgb = y % 3 == 0   ? 0x203040u
                                      : y % 3 == 1 ? static_cast<std::uint32_t>(x * 7) << 8 | y
                                                   : noise >> 8;
            pixels[static_cast<std::size_t>(y) * w + x] = 0xFF000000u | (rgb & 0xFFFFFFu);
        }
    }
    return pixels;
}

// The file's red, green and blue as 0xFFRRGGBB, read back by SDL_image; empty if unreadable.
std::vector<std::uint32_t> Decoded(const std::string& png, int w, int h) {
    SDL_Surface* read =
        IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    if (!read)
        return {};
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(read);
    std::vector<std::uint32_t> pixels;
    // A picture of another size also comes back empty. Rows are copied one at a time because the
    // surface's pitch may be wider than its pixels.
    if (argb && argb->w == w && argb->h == h) {
        for (int y = 0; y < h; ++y) {
            const auto* row =
                reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(argb->pixels) +
                                                       static_cast<std::size_t>(y) * argb->pitch);
            pixels.insert(pixels.end(), row, row + w);
        }
    }
    SDL_FreeSurface(argb);
    return pixels;
}

TEST(PngRowWriter, WritesWhatADecoderReadsBack) {
    const std::pair<int, int> sizes[] = {{1, 1}, {7, 3}, {33, 17}, {300, 40}};
    for (const auto& [w, h] : sizes) {
        const std::vector<std::uint32_t> pixels = Picture(w, h);
        std::string file;
        const host::AtomicFile::Sink sink = [&file](std::string_view piece) {
            file.append(piece);
            return true;
        };
        host::PngRowWriter writer(sink, w, h);
        for (int y = 0; y < h; ++y)
            ASSERT_TRUE(writer.Row(pixels.data() + static_cast<std::size_t>(y) * w));
        ASSERT_TRUE(writer.Finish());
        EXPECT_EQ(Decoded(file, w, h), pixels) << w << "x" << h;
    }
}

TEST(PngRowWriter, ARefusedPieceOrAMissingRowFails) {
    const std::vector<std::uint32_t> pixels = Picture(64, 64);
    std::size_t taken = 0;
    const host::AtomicFile::Sink full = [&taken](std::string_view piece) {
        taken += piece.size();
        return taken < 100;
    };
    host::PngRowWriter refused(full, 64, 64);
    bool rows = true;
    for (int y = 0; y < 64 && rows; ++y)
        rows = refused.Row(pixels.data() + static_cast<std::size_t>(y) * 64);
    // The refusal may surface in a row or only in Finish, depending on how much the writer holds
    // back, so either may fail.
    EXPECT_FALSE(rows && refused.Finish());
    EXPECT_TRUE(refused.Refused());

    const host::AtomicFile::Sink any = [](std::string_view) { return true; };
    host::PngRowWriter missingRows(any, 64, 64);
    ASSERT_TRUE(missingRows.Row(pixels.data()));
    EXPECT_FALSE(missingRows.Finish());
    EXPECT_FALSE(missingRows.Refused());
}

}  // namespace
