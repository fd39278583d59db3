/*
 * Checks how a window's place and size are stored, judged and restored, and when the mouse pointer
 * hides during play. The placement cases go from the JSON file alone, through calculations on
 * display rectangles and densities, to a real SDL window on the offscreen driver. In that last
 * case a file is saved before each platform is built, and it is loaded again after the platform's
 * scope has closed. The pointer case passes its times in as numbers, so nothing waits.
 */
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <tuple>

#include <SDL.h>
#include <gtest/gtest.h>

#include "host/sdl/PointerAutoHide.h"
#include "host/sdl/SdlPlatform.h"
#include "host/sdl/WindowPlacement.h"

namespace fs = std::filesystem;
using host::WindowPlacement;

namespace {

fs::path Scratch(const std::string& name) {
    // The process id keeps test runs that overlap apart. Anything left by an earlier process with
    // the same id is removed, so the folder starts empty.
    const fs::path dir =
        fs::temp_directory_path() / ("umbra-window-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

}  // namespace

TEST(WindowPlacement, AFileThatHoldsNoPlacementIsNoneAndAGoodOneComesBack) {
    const fs::path dir = Scratch("files");
    const fs::path file = dir / "window.json";
    EXPECT_FALSE(WindowPlacement::Load(file)) << "missing";
    for (const char* text : {"", "not json", "[1,2]", R"({"x":1,"y":2,"width":"wide","height":3})",
                             R"({"x":1,"y":2,"width":3})"}) {
        // The stream is a temporary: it truncates the old file, and its end at the semicolon
        // flushes and closes it before Load opens the same path.
        std::ofstream(file) << text;
        EXPECT_FALSE(WindowPlacement::Load(file)) << text;
    }
    // The exponent makes JSON read -1e9 as a floating-point number. That one field is enough to
    // refuse the whole placement, since the next text, which differs just in x, loads.
    std::ofstream(file) << R"({"x":-1e9,"y":5,"width":0,"height":99999999999})";
    EXPECT_FALSE(WindowPlacement::Load(file)) << "numbers that are not whole";
    // Whole numbers out of range are pulled to the nearest limit instead of being refused: x rises
    // to -32768, the width from 0 to 1, and the height falls to 32768.
    std::ofstream(file) << R"({"x":-99999999999,"y":5,"width":0,"height":99999999999})";
    const auto wild = WindowPlacement::Load(file);
    ASSERT_TRUE(wild);
    EXPECT_EQ(wild->x, -32768);
    EXPECT_EQ(wild->width, 1);
    EXPECT_EQ(wild->height, 32768);

    // A negative y has to survive the round trip, because a display can lie above the origin.
    const WindowPlacement kept{120, -30, 600, 1000, true};
    ASSERT_TRUE(kept.Save(dir / "new" / "window.json")) << "the config folder is made on first use";
    const auto back = WindowPlacement::Load(dir / "new" / "window.json");
    ASSERT_TRUE(back);
    EXPECT_EQ(std::tie(back->x, back->y, back->width, back->height, back->fullscreen),
              std::tie(kept.x, kept.y, kept.width, kept.height, kept.fullscreen));
    fs::remove_all(dir);
}

TEST(WindowPlacement, APositionCountsWhenACornerOfItCanBeReachedOnADisplay) {
    const std::vector<SDL_Rect> displays = {{0, 0, 1920, 1080}, {1920, -200, 1080, 1920}};
    struct Case {
        WindowPlacement window;
        bool reachable;
    };
    // A window needs 64 columns and 64 rows on one display, or its full size where that is
    // smaller. At x = -476 the right edge is at -476 + 540 = 64, and at y = 1016 there are 1080 -
    // 1016 = 64 rows left. The second display covers columns 1920 to 3000 and rows -200 to 1720,
    // so the window at 2500, 1500 has 500 columns and 220 rows on it.
    const std::vector<Case> cases = {
        {{100, 100, 540, 960}, true},
        {{2500, 1500, 540, 960}, true},   // on the second, rotated display
        {{-476, 100, 540, 960}, true},    // 64 pixels still on the first
        {{-477, 100, 540, 960}, false},   // 63
        {{100, 1016, 540, 960}, true},    // 64 rows at the bottom
        {{5000, 100, 540, 960}, false},   // a display since unplugged
        {{100, -3000, 540, 960}, false},  // above everything
        {{1000, 1100, 540, 960}, false},  // below the first, left of the second
        {{10, 10, 20, 20}, true},         // smaller than the margin but fully shown
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.window.OnAnyDisplay(displays), c.reachable)
            << c.window.x << "," << c.window.y << " " << c.window.width << "x" << c.window.height;
    }
    EXPECT_FALSE((WindowPlacement{0, 0, 540, 960}.OnAnyDisplay({})));
}

TEST(WindowPlacement, TheWindowGrowsWithTheDisplaysDensityInQuarterSteps) {
    // The scale is the dpi over 96, brought to a quarter step and kept between 1 and 3. So 110 /
    // 96 = 1.15 gives 1.25, 72 / 96 = 0.75 is raised to 1, and 1000 / 96 = 10.4 is cut to 3. Zero
    // and negative densities count as 1. Quarters are exact in binary, so the floats can be
    // compared directly.
    const std::vector<std::pair<float, float>> cases = {
        {96, 1}, {0, 1}, {-5, 1}, {72, 1}, {110, 1.25f}, {144, 1.5f}, {192, 2}, {1000, 3}};
    for (const auto& [dpi, scale] : cases)
        EXPECT_EQ(WindowPlacement::DensityScale(dpi), scale) << dpi;
}

TEST(WindowPlacement, TheWindowOpensWhereItWasAndKeepsWhereItIsAtTheEnd) {
    // SDL picks its video driver when video starts, so this has to be set before the first
    // platform is built.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const fs::path dir = Scratch("platform");
    const fs::path file = dir / "window.json";
    host::SdlPlatform::Options options;
    options.software = true;
    options.gamepads = false;
    options.placementFile = file;
    ASSERT_TRUE((WindowPlacement{40, 30, 450, 800, false}.Save(file)));
    {
        host::SdlPlatform platform(options);
        int x = 0, y = 0, w = 0, h = 0;
        SDL_GetWindowPosition(platform.Window(), &x, &y);
        SDL_GetWindowSize(platform.Window(), &w, &h);
        EXPECT_EQ(x, 40);
        EXPECT_EQ(y, 30);
        EXPECT_EQ(w, 450);
        EXPECT_EQ(h, 800);
        // The window is changed through SDL itself, as a user's drag would do it, and Poll then
        // gives the platform a turn to handle the resulting window events before it closes.
        SDL_SetWindowSize(platform.Window(), 360, 640);
        SDL_SetWindowPosition(platform.Window(), 70, 60);
        platform.Poll();
    }
    auto kept = WindowPlacement::Load(file);
    ASSERT_TRUE(kept);
    EXPECT_EQ(std::tie(kept->x, kept->y, kept->width, kept->height),
              std::make_tuple(70, 60, 360, 640));

    ASSERT_TRUE((WindowPlacement{50, 40, 450, 800, true}.Save(file)));
    {
        host::SdlPlatform platform(options);
        // This SDL constant is made of two bits, so the check here passes if either is set, while
        // the one after the key press needs both to be clear.
        EXPECT_NE(SDL_GetWindowFlags(platform.Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
        // Only the event type and the scancode are filled in, so F11 has to be recognised by its
        // scancode. The event waits in SDL's queue until Poll reads it.
        SDL_Event f11{};
        f11.type = SDL_KEYDOWN;
        f11.key.keysym.scancode = SDL_SCANCODE_F11;
        SDL_PushEvent(&f11);
        platform.Poll();
        EXPECT_EQ(SDL_GetWindowFlags(platform.Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    }
    kept = WindowPlacement::Load(file);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->fullscreen) << "left fullscreen before closing";
    EXPECT_EQ(std::tie(kept->width, kept->height), std::make_tuple(450, 800))
        << "the size to come back to is the windowed one";

    ASSERT_TRUE((WindowPlacement{-9000, 30, 450, 800, false}.Save(file)));
    {
        host::SdlPlatform platform(options);
        int x = 0, y = 0, w = 0, h = 0;
        SDL_GetWindowPosition(platform.Window(), &x, &y);
        SDL_GetWindowSize(platform.Window(), &w, &h);
        EXPECT_NE(x, -9000) << "a position on no display is not used";
        EXPECT_EQ(w, 450) << "the size still is";
        EXPECT_EQ(h, 800);
    }
    fs::remove_all(dir);
}

// The two seconds count from the later of the last movement and the start of play, and the pointer
// is hidden as soon as they are full. Play starts at 50, so it hides at 52; the movement at 53
// moves that to 55; play resumes at 56, so it hides at 58.
TEST(PointerAutoHide, HidesAfterTwoStillSecondsOfPlayAndShowsOnMovingOrStopping) {
    host::PointerAutoHide hide;
    hide.Moved(10.0);
    struct Step {
        double at;
        bool playing;
        bool moved;
        bool shown;
    };
    const std::vector<Step> steps = {
        {40.0, false, false, true},  // a menu always shows it
        {50.0, true, false, true},   // play starts long after the last movement
        {51.9, true, false, true},  {52.0, true, false, false},  // two still seconds of play
        {53.0, true, true, true},                                // moved
        {54.9, true, false, true},  {55.0, true, false, false},
        {55.5, false, false, true},  // paused: shown at once
        {56.0, true, false, true},   // play again counts from its start
        {58.0, true, false, false},
    };
    for (const auto& s : steps) {
        // The movement goes in first, so the answer for the same moment already includes it.
        // Visible is also the one call that tells the object whether play is on, so the steps must
        // stay in time order.
        if (s.moved)
            hide.Moved(s.at);
        EXPECT_EQ(hide.Visible(s.playing, s.at), s.shown) << s.at;
    }
}
