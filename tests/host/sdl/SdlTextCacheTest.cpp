#include <SDL.h>
#include <gtest/gtest.h>

#include "host/sdl/SdlRenderer.h"
#include "host/sdl/SdlTextCache.h"

namespace {

// A software renderer on a memory surface: no window, no video driver.
struct SoftwareTarget {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~SoftwareTarget() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

std::string Repeat(const std::string& piece, int times) {
    std::string all;
    for (int i = 0; i < times; ++i)
        all += piece;
    return all;
}

}  // namespace

// Names as long as a player may choose, in the system font: each one fits its place once cut.
TEST(SdlTextCache, AnEllipsisKeepsLongNamesInsideTheirWidth) {
    SoftwareTarget target;
    ASSERT_NE(target.renderer, nullptr) << SDL_GetError();
    const auto fonts = host::SdlRenderer::Fonts::System();
    host::SdlTextCache cache(target.renderer, fonts.regular, fonts.bold);
    const std::string names[] = {
        Repeat("W", 24),
        Repeat("\xEF\xBC\xB7", 24),                       // fullwidth W
        Repeat("\xF0\x9F\x98\x80", 24),                   // emoji
        Repeat("\xD7\x90\xE2\x80\x8F", 24),               // alef and right-to-left mark
        Repeat("a\xCC\x81\xCC\x82\xCC\x83\xCC\x84", 24),  // stacked combining marks
        Repeat("WW ", 8),
    };
    const int place = 400;
    for (const std::string& name : names) {
        host::SdlTextCache::Request request;
        request.runs = {{name, glm::vec4(1.0f)}};
        request.pixelSize = 48;
        const int whole = cache.Get(request).width;
        request.ellipsisWidth = place;
        const int cut = cache.Get(request).width;
        EXPECT_GT(whole, place) << name;
        EXPECT_LE(cut, place) << name;
        EXPECT_GT(cut, place / 2) << name;
    }
}
