#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "host/Clock.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/render/Camera.h"
#include "host/sdl/OffscreenPlatform.h"
#include "host/sdl/SdlRenderer.h"
#include "host/ui/Canvas.h"
#include "host/ui/CanvasScaler.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"

namespace {

// How many lit pixels a big white "W" in the middle of a black screen leaves when its element
// has the given vertical scale.
int LitPixels(float heightScale) {
    host::PictureLibrary pictures;
    host::OffscreenPlatform platform(pictures, {270, 480});
    host::ManualClock clock(host::LocalDateTime{2026, 1, 1, 12, 0, 0});
    host::Engine engine(platform, clock);
    host::GameObject& eye = engine.CreateObject("Main Camera");
    eye.tag = "MainCamera";
    eye.AddComponent<host::Camera>();
    host::GameObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<host::Canvas>();
    canvas.AddComponent<host::CanvasScaler>();
    host::GameObject& label = engine.CreateObject("Label", &canvas);
    label.AddComponent<host::RectTransform>().Stretch();
    label.transform.localScale = {1.0f, heightScale, 1.0f};
    auto& text = label.AddComponent<host::Text>();
    text.text = std::string(1, 'W');
    text.fontSize = 400;
    text.color = glm::vec4(1.0f);
    engine.Tick(1.0 / 60.0);
    SDL_Surface* frame = platform.DrawOffscreen();
    int lit = 0;
    for (int y = 0; y < frame->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(frame->pixels) +
                                                          y * frame->pitch);
        for (int x = 0; x < frame->w; ++x)
            lit += (row[x] & 0xFFu) > 0x80u ? 1 : 0;
    }
    return lit;
}

}  // namespace

TEST(TextDrawing, ATextShrunkAwayWithItsPanelIsNotDrawn) {
    EXPECT_GT(LitPixels(1.0f), 100);
    EXPECT_EQ(LitPixels(0.0f), 0) << "a dialog closed by scaling takes its text with it";
}

namespace {

struct LaidOut {
    int litRows = 0;  // rows of the frame with any lit pixel: how tall the text was drawn
    std::vector<std::string> overflowing;
};

// A white "Wg" of size 60 at the top of a box `boxHeight` canvas units tall, drawn at the
// player's text size `textScale`.
LaidOut Word(float textScale, float boxHeight) {
    host::PictureLibrary pictures;
    host::OffscreenPlatform platform(pictures, {1080, 1920});
    host::ManualClock clock(host::LocalDateTime{2026, 1, 1, 12, 0, 0});
    host::Engine engine(platform, clock);
    engine.accessibility.textScale = textScale;
    engine.CreateObject("Main Camera").AddComponent<host::Camera>();
    host::GameObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<host::Canvas>();
    canvas.AddComponent<host::CanvasScaler>();
    host::GameObject& label = engine.CreateObject("Label", &canvas);
    label.AddComponent<host::RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {1000, boxHeight});
    auto& text = label.AddComponent<host::Text>();
    text.text = "Wg";
    text.fontSize = 60;
    engine.Tick(1.0 / 60.0);
    SDL_Surface* frame = platform.DrawOffscreen();
    LaidOut out;
    for (int y = 0; y < frame->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(frame->pixels) +
                                                          y * frame->pitch);
        bool lit = false;
        for (int x = 0; x < frame->w && !lit; ++x)
            lit = (row[x] & 0xFFu) > 0x80u;
        out.litRows += lit ? 1 : 0;
    }
    out.overflowing = platform.Renderer()->LastOverflowingTexts();
    return out;
}

}  // namespace

// A larger text size grows the text where its box has room, grows it only as far as fits where
// the box is tight, and names the text that does not fit even at its own size.
TEST(TextDrawing, ALargerTextSizeGrowsEachTextAsFarAsItsBoxAllows) {
    const LaidOut normal = Word(1.0f, 400);
    const LaidOut larger = Word(1.5f, 400);
    EXPECT_NEAR(larger.litRows, normal.litRows * 1.5, normal.litRows * 0.15);
    const LaidOut tight = Word(1.5f, 80);
    EXPECT_GT(tight.litRows, normal.litRows);
    EXPECT_LT(tight.litRows, larger.litRows);
    EXPECT_TRUE(tight.overflowing.empty());
    EXPECT_EQ(Word(1.0f, 20).overflowing, std::vector<std::string>{"Label"});
}
