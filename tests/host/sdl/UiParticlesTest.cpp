/*
 * Draws a single white particle and a black panel on the same canvas area and reads back the pixel
 * in the middle of the frame. The scene is built twice, with and without the component that draws
 * the particle on the canvas, so the colour tells which of the two ended up on top. Within the
 * helper the order matters: the scene ticks once, the particle is emitted, and a second tick comes
 * before the drawing.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "host/Clock.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/render/Camera.h"
#include "host/render/ParticleSystem.h"
#include "host/render/UiParticles.h"
#include "host/sdl/OffscreenPlatform.h"
#include "host/ui/Canvas.h"
#include "host/ui/CanvasScaler.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"

namespace {

host::Picture White() {
    host::Picture p;
    p.width = p.height = 8;
    // The 64 entries are the 8 by 8 pixels and must change together with the width and height.
    p.pixels.assign(64, 0xFFFFFFFFu);
    p.opaque = true;
    return p;
}

// A still white particle of one unit at the middle of a canvas covered by a black panel.
Uint32 CentrePixel(bool drawnOnCanvas) {
    host::PictureLibrary pictures;
    pictures.Add("white", White);
    host::OffscreenPlatform platform(pictures, {540, 960});
    host::ManualClock clock(host::LocalDateTime{2026, 1, 1, 12, 0, 0});
    host::Engine engine(platform, clock);
    host::GameObject& eye = engine.CreateObject("Main Camera");
    eye.tag = "MainCamera";
    eye.transform.localPosition = {0.0f, 0.0f, -16.6277f};
    eye.AddComponent<host::Camera>();
    host::GameObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<host::Canvas>();
    canvas.AddComponent<host::CanvasScaler>();
    host::GameObject& cover = engine.CreateObject("Cover", &canvas);
    cover.AddComponent<host::RectTransform>().Stretch();
    cover.AddComponent<host::Image>().color = {0.0f, 0.0f, 0.0f, 1.0f};
    // Created after the cover and under the same canvas, so it follows the panel among the
    // canvas's children.
    host::GameObject& burst = engine.CreateObject("Burst", &canvas);
    burst.AddComponent<host::RectTransform>().Stretch();
    auto& particles = burst.AddComponent<host::ParticleSystem>();
    particles.sprite = "white";
    particles.playOnAwake = false;
    particles.worldSpace = false;
    // With a life of ten seconds and no velocity, the particle is still in the middle after the
    // 1/60 s tick that follows Emit.
    particles.lifetime = {10.0f, 10.0f};
    particles.velocityMin = particles.velocityMax = glm::vec3(0.0f);
    particles.startSize = {1.0f, 1.0f};
    particles.colorStart = particles.colorEnd = glm::vec4(1.0f);
    if (drawnOnCanvas)
        burst.AddComponent<host::UiParticles>();
    engine.Tick(1.0 / 60.0);
    particles.Emit(1);
    engine.Tick(1.0 / 60.0);
    SDL_Surface* frame = platform.DrawOffscreen();
    // The frame is 540 by 960, so column 270 of row 480 is its middle. Dividing the pitch in bytes
    // by 4 gives the pixels per row, and the mask drops the top byte so that just the colour is
    // compared.
    return static_cast<Uint32*>(frame->pixels)[480 * (frame->pitch / 4) + 270] & 0xFFFFFFu;
}

}  // namespace

// Drawn in the world, a particle lies under every canvas; drawn on its canvas, it shows over
// what comes before it there.
TEST(UiParticles, AParticleSystemDrawnOnItsCanvasShowsOverThePanelBeforeIt) {
    EXPECT_EQ(CentrePixel(false), 0x000000u);
    EXPECT_EQ(CentrePixel(true), 0xFFFFFFu);
}
