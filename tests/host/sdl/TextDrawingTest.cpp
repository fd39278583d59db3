#include <SDL.h>
#include <gtest/gtest.h>

#include "host/Clock.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/render/Camera.h"
#include "host/sdl/OffscreenPlatform.h"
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
