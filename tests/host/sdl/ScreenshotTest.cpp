#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "host/Clock.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/render/Camera.h"
#include "host/render/GeneratedCache.h"
#include "host/render/Light.h"
#include "host/render/SpriteRenderer.h"
#include "host/sdl/OffscreenPlatform.h"
#include "host/sdl/SdlPlatform.h"
#include "host/sdl/SdlRenderer.h"
#include "host/ui/Canvas.h"
#include "host/ui/CanvasScaler.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"

namespace {

// The opaque flag follows from the alpha byte: 0xFFFF0000 has 0xFF on top and counts as opaque.
host::Picture Square(std::uint32_t argb, int size) {
    host::Picture p;
    p.width = p.height = size;
    p.pixels.assign(static_cast<std::size_t>(size) * size, argb);
    p.opaque = (argb >> 24) == 0xFF;
    return p;
}

// A red sprite in the middle of the world, a green panel at the top left and a white text at
// the bottom, on a dark blue camera background.
void BuildScene(host::Engine& engine, host::Text** label = nullptr) {
    // A caller that passes label gets a pointer to a component the engine owns, valid only as long
    // as that object lives.
    host::GameObject& eye = engine.CreateObject("Main Camera");
    eye.tag = "MainCamera";
    eye.transform.localPosition = {0.0f, 0.0f, -16.6277f};  // 100 reference pixels per unit
    eye.AddComponent<host::Camera>().backgroundColor = {0.0f, 0.0f, 0.2f, 1.0f};
    host::GameObject& box = engine.CreateObject("Box");
    box.AddComponent<host::SpriteRenderer>().sprite = "red";
    host::GameObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<host::Canvas>();
    canvas.AddComponent<host::CanvasScaler>();
    host::GameObject& panel = engine.CreateObject("Panel", &canvas);
    auto& rect = panel.AddComponent<host::RectTransform>();
    // With anchors and pivot all in the top left corner, sizeDelta is the panel's full size,
    // reaching right and down: 300 × 200 reference pixels, 150 × 100 in the output.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 1.0f};
    rect.sizeDelta = {300.0f, 200.0f};
    panel.AddComponent<host::Image>().sprite = "green";
    host::GameObject& words = engine.CreateObject("Words", &canvas);
    auto& wordsRect = words.AddComponent<host::RectTransform>();
    wordsRect.anchorMin = {0.0f, 0.0f};
    // The text takes the bottom fifth of the screen, 192 of 960 rows, so it starts at row 768. The
    // zero sizeDelta adds nothing to the area between the anchors.
    wordsRect.anchorMax = {1.0f, 0.2f};
    wordsRect.sizeDelta = {0.0f, 0.0f};
    auto& text = words.AddComponent<host::Text>();
    text.text = "Night <color=#ffd060>3</color>";
    text.fontSize = 120.0f;
    if (label)
        *label = &text;
}

host::PictureLibrary Pictures() {
    host::PictureLibrary pictures;
    pictures.Add("red", [] { return Square(0xFFFF0000u, 200); });
    pictures.Add("green", [] { return Square(0xFF00FF00u, 64); });
    return pictures;
}

Uint32 PixelAt(SDL_Surface* s, int x, int y) {
    // The pitch is in bytes and a pixel takes four, so this suits 32-bit surfaces only. The mask
    // drops alpha, and x and y must lie inside the surface.
    return static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFFu;
}

std::filesystem::path TempPng(const char* name) {
    return std::filesystem::temp_directory_path() / (std::string("umbra-") + name + ".png");
}

// Converts to ARGB8888 whatever layout the PNG loads with, because PixelAt expects four bytes per
// pixel. Gives null if the file cannot be loaded; the caller frees the result.
SDL_Surface* LoadArgb(const std::filesystem::path& png) {
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    if (!loaded)
        return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return argb;
}

}  // namespace

TEST(Screenshot, OffscreenWindowWritesTheDrawnFrame) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const host::PictureLibrary pictures = Pictures();
    host::SdlPlatform::Options options;
    options.hidden = true;
    options.software = true;
    options.gamepads = false;
    // The platform is handed a pointer, so the library is declared first and outlives it.
    options.pictures = &pictures;
    host::SdlPlatform platform(options);
    host::ManualClock clock(host::LocalDateTime{2026, 1, 1, 12, 0, 0});
    host::Engine engine(platform, clock);
    EXPECT_FALSE(platform.CaptureScreen(TempPng("none")));  // nothing drawn yet
    BuildScene(engine);
    engine.Tick(1.0 / 60.0);
    engine.Tick(1.0 / 60.0);

    const auto png = TempPng("window");
    ASSERT_TRUE(platform.CaptureScreen(png));
    SDL_Surface* shot = LoadArgb(png);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 540);
    EXPECT_EQ(shot->h, 960);
    EXPECT_EQ(PixelAt(shot, 270, 480), 0xFF0000u);  // the sprite, 100 pixels wide at this size
    // Centred on x = 270, the sprite covers 220 to 320: 225 is just inside its left edge and 200
    // is outside.
    EXPECT_EQ(PixelAt(shot, 225, 480), 0xFF0000u);
    // The camera's blue of 0.2 is 51 out of 255, or 0x33.
    EXPECT_EQ(PixelAt(shot, 200, 480), 0x000033u);  // the background beside it
    EXPECT_EQ(PixelAt(shot, 60, 40), 0x00FF00u);    // the panel, 150 × 100 at the top left
    // These rows hold text and background only, as the sprite ends near row 530. Hard-edged
    // letters would give three colours, so more than ten needs blended edges.
    std::set<Uint32> textColours;
    for (int y = 780; y < 960; ++y) {
        for (int x = 0; x < 540; ++x)
            textColours.insert(PixelAt(shot, x, y));
    }
    EXPECT_GT(textColours.size(), 10u);  // anti-aliased letters in two colours
    SDL_FreeSurface(shot);
    std::filesystem::remove(png);
}

TEST(Screenshot, HeadlessCaptureDrawsTheSamePicture) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const host::PictureLibrary pictures = Pictures();
    host::SdlPlatform::Options options;
    options.hidden = true;
    options.software = true;
    options.gamepads = false;
    options.pictures = &pictures;
    const auto windowPng = TempPng("same-window");
    const auto headlessPng = TempPng("same-headless");
    {
        // Both halves use the same scene, clock and single tick, so a difference in the pictures
        // can come only from the way they are drawn.
        host::SdlPlatform platform(options);
        host::ManualClock clock(host::LocalDateTime{2026, 1, 1, 12, 0, 0});
        host::Engine engine(platform, clock);
        BuildScene(engine);
        engine.Tick(1.0 / 60.0);
        ASSERT_TRUE(platform.CaptureScreen(windowPng));
    }
    {
        // The size is that of the window's capture, without which the pixels could not be compared
        // one to one.
        host::OffscreenPlatform platform(pictures, {540, 960});
        host::ManualClock clock(host::LocalDateTime{2026, 1, 1, 12, 0, 0});
        host::Engine engine(platform, clock);
        BuildScene(engine);
        engine.Tick(1.0 / 60.0);
        ASSERT_TRUE(platform.CaptureScreen(headlessPng));
    }
    SDL_Surface* a = LoadArgb(windowPng);
    SDL_Surface* b = LoadArgb(headlessPng);
    ASSERT_TRUE(a && b);
    // Sizes are asserted first because the loop reads b with the bounds of a.
    ASSERT_EQ(a->w, b->w);
    ASSERT_EQ(a->h, b->h);
    int differing = 0;
    for (int y = 0; y < a->h; ++y) {
        // Each comparison adds 0 or 1; alpha is left out, since PixelAt masks it off.
        for (int x = 0; x < a->w; ++x)
            differing += PixelAt(a, x, y) != PixelAt(b, x, y);
    }
    EXPECT_EQ(differing, 0);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    std::filesystem::remove(windowPng);
    std::filesystem::remove(headlessPng);
}

// A 540 × 960 surface with a software renderer drawing into it, freed at the end of the test.
struct SoftwareTarget {
    // Must stay declared before renderer, whose initialiser draws on it.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~SoftwareTarget() {
        // The renderer goes first, as it still refers to the surface.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

TEST(Screenshot, TextIsRasterisedOnceUntilItChanges) {
    const host::PictureLibrary pictures = Pictures();
    SoftwareTarget target;
    ASSERT_NE(target.renderer, nullptr);
    {
        host::OffscreenPlatform platform(pictures, {540, 960});
        host::ManualClock clock(host::LocalDateTime{2026, 1, 1, 12, 0, 0});
        host::Engine engine(platform, clock);
        host::Text* label = nullptr;
        BuildScene(engine, &label);
        engine.Tick(1.0 / 60.0);
        // A renderer of the test's own, so its counters cover just the DrawFrame calls made below.
        host::SdlRenderer drawer(target.renderer, pictures);
        for (int i = 0; i < 3; ++i)
            drawer.DrawFrame(engine, {0, 0, 540, 960});
        EXPECT_EQ(drawer.Texts().Renders(), 1u);
        label->color = {1.0f, 0.0f, 0.0f, 1.0f};
        drawer.DrawFrame(engine, {0, 0, 540, 960});
        label->text = "Night 4";
        drawer.DrawFrame(engine, {0, 0, 540, 960});
        drawer.DrawFrame(engine, {0, 0, 540, 960});
        // One render for the first three frames, one for the new colour and one for the new text;
        // the repeated last frame adds none.
        EXPECT_EQ(drawer.Texts().Renders(), 3u);
        // The red box is the one sprite; the panel is an interface image and is not counted.
        EXPECT_EQ(drawer.LastSpriteCount(), 1u);
    }
}

// A panel zoomed far past the screen (a door the view walks into) is drawn where it stands, its
// halves where they belong, and no screen-sized-or-larger copy of it is made for a size it holds
// for one frame only.
TEST(Screenshot, AnImageZoomedPastTheScreenIsDrawnWithoutAResizedCopy) {
    host::PictureLibrary pictures = Pictures();
    pictures.Add("halves", [] {
        host::Picture p = Square(0xFFFF0000u, 64);
        // The index modulo 64 is the column: 0 to 31 stay red, 32 to 63 turn green.
        for (std::size_t i = 0; i < p.pixels.size(); ++i) {
            if (i % 64 >= 32)
                p.pixels[i] = 0xFF00FF00u;
        }
        return p;
    });
    SoftwareTarget target;
    ASSERT_NE(target.renderer, nullptr);
    {
        host::OffscreenPlatform platform(pictures, {540, 960});
        host::ManualClock clock(host::LocalDateTime{2026, 1, 1, 12, 0, 0});
        host::Engine engine(platform, clock);
        BuildScene(engine);
        host::GameObject* panel = engine.Find("Panel");
        ASSERT_NE(panel, nullptr);
        panel->GetComponent<host::Image>()->sprite = "halves";
        engine.Tick(1.0 / 60.0);
        host::SdlRenderer drawer(target.renderer, pictures);
        drawer.DrawFrame(engine, {0, 0, 540, 960});
        // Taken after a frame at the normal size, so copies made for that size are not held
        // against the zoomed frames.
        const std::size_t resizedAtRest = drawer.ResizedPictureCount();
        // The panel is 150 × 100 output pixels at rest, anchored at the top left.
        for (float zoom : {6.0f, 12.0f, 16.0f}) {
            panel->GetComponent<host::RectTransform>()->sizeDelta = {300.0f * zoom, 200.0f * zoom};
            drawer.DrawFrame(engine, {0, 0, 540, 960});
            // Half the panel's output width, where red meets green: 450 at zoom 6, 900 at 12 and
            // 1200 at 16. Only the first lies on the 540 wide screen; with the others the red half
            // fills the whole width. Row 300 is inside the panel throughout, as it is at least 600
            // high.
            const int middle = static_cast<int>(75.0f * zoom);
            if (middle < 530) {
                EXPECT_EQ(PixelAt(target.surface, middle - 30, 300), 0xFF0000u) << zoom;
                EXPECT_EQ(PixelAt(target.surface, middle + 30, 300), 0x00FF00u) << zoom;
            } else {
                EXPECT_EQ(PixelAt(target.surface, 270, 300), 0xFF0000u) << zoom;
            }
        }
        EXPECT_EQ(drawer.ResizedPictureCount(), resizedAtRest);
    }
}

TEST(Screenshot, DarknessIsLiftedAroundLights) {
    const host::PictureLibrary pictures = Pictures();
    host::OffscreenPlatform platform(pictures, {540, 960});
    host::ManualClock clock(host::LocalDateTime{2026, 1, 1, 12, 0, 0});
    host::Engine engine(platform, clock);
    BuildScene(engine);
    host::GameObject& eye = *engine.Find("Main Camera");
    auto& camera = *eye.GetComponent<host::Camera>();
    camera.backgroundColor = {0.8f, 0.8f, 0.8f, 1.0f};
    // Black at half strength halves the background: 0.8 × 255 is 204, and 102 in the dark.
    camera.darkness = 0.5f;
    camera.darknessColor = {0.0f, 0.0f, 0.0f};
    host::GameObject& lamp = engine.CreateObject("Lamp");
    lamp.transform.localPosition = {-3.0f, 3.0f, 0.0f};  // 150 pixels left of and above the middle
    // One unit is 100 reference pixels and so 50 in the output, which puts the edge of the light
    // 50 pixels from its centre at (120, 330).
    lamp.AddComponent<host::Light>().radius = 1.0f;
    engine.Tick(1.0 / 60.0);
    SDL_Surface* frame = platform.DrawOffscreen();
    ASSERT_NE(frame, nullptr);
    // The background has equal red, green and blue, so reading the green byte is enough.
    auto grey = [frame](int x, int y) {
        return static_cast<int>((PixelAt(frame, x, y) >> 8) & 0xFF);
    };
    EXPECT_NEAR(grey(120, 330), 204, 3);  // under the light: as bright as without the night
    EXPECT_NEAR(grey(120, 600), 102, 3);  // far from it: half as bright
    // A second dark spot on the other side, clear of the panel, the sprite and the text.
    EXPECT_NEAR(grey(500, 100), 102, 3);
    // These points are 20 and 40 pixels below the centre, both within the light's 50.
    EXPECT_GT(grey(120, 350), grey(120, 370));  // fading out from the centre
}

namespace {

std::vector<Uint32> Pixels(SDL_Surface* s) {
    const auto* p = static_cast<const Uint32*>(s->pixels);
    return std::vector<Uint32>(p, p + static_cast<std::size_t>(s->h) * (s->pitch / 4));
}

}  // namespace

// A sprite drawn at another size than its texture is stretched once its size has held for two
// frames, and the stretched copy shows exactly what the renderer's own scaled copy showed: for a
// translucent, tinted picture wholly on the screen and one running off its edge.
TEST(Screenshot, AStretchedSpriteIsThePictureTheRendererWouldScale) {
    host::PictureLibrary pictures = Pictures();
    pictures.Add("gradient", [] {
        host::Picture p = Square(0, 64);
        for (std::size_t i = 0; i < p.pixels.size(); ++i) {
            const auto x = static_cast<std::uint32_t>(i % 64),
                       y = static_cast<std::uint32_t>(i / 64);
            p.pixels[i] = ((x * 4 + 3) << 24) | ((y * 4) << 16) | ((x * 3) << 8) | 0x40u;
        }
        return p;
    });
    SoftwareTarget target;
    ASSERT_NE(target.renderer, nullptr);
    for (const glm::vec3 at : {glm::vec3{0.3f, 0.2f, 0.0f}, glm::vec3{-5.2f, 9.1f, 0.0f}}) {
        host::OffscreenPlatform platform(pictures, {540, 960});
        host::ManualClock clock(host::LocalDateTime{2026, 1, 1, 12, 0, 0});
        host::Engine engine(platform, clock);
        BuildScene(engine);
        host::GameObject& box = *engine.Find("Box");
        auto& sprite = *box.GetComponent<host::SpriteRenderer>();
        sprite.sprite = "gradient";
        sprite.color = {1.0f, 0.8f, 0.6f, 0.7f};
        box.transform.localPosition = at;
        box.transform.localScale = {3.37f, 2.91f, 1.0f};
        engine.Tick(1.0 / 60.0);
        host::SdlRenderer drawer(target.renderer, pictures);
        drawer.DrawFrame(engine, {0, 0, 540, 960});
        EXPECT_EQ(drawer.StretchedSpriteCount(), 0u);
        const std::vector<Uint32> scaledByRenderer = Pixels(target.surface);
        drawer.DrawFrame(engine, {0, 0, 540, 960});
        drawer.DrawFrame(engine, {0, 0, 540, 960});
        EXPECT_EQ(drawer.StretchedSpriteCount(), 1u);
        EXPECT_TRUE(Pixels(target.surface) == scaledByRenderer) << at.x;
        // Growing every frame, it is left to the renderer: nothing more is stretched.
        for (int i = 1; i <= 5; ++i) {
            box.transform.localScale = {3.37f + 0.1f * i, 2.91f, 1.0f};
            drawer.DrawFrame(engine, {0, 0, 540, 960});
        }
        EXPECT_EQ(drawer.StretchedSpriteCount(), 1u);
    }
}

// Pictures read from the cache give their pixels back once textures hold them, and draw exactly
// as pictures kept whole do: the sprite (stretched once its size holds), the panel, and all of
// them made again when the window's scale changes.
TEST(Screenshot, PicturesWhosePixelsWentBackDrawAsPicturesKeptWhole) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("umbra-shed-" + std::to_string(getpid()));
    const auto file = dir / "pictures.cache";
    {
        host::PictureLibrary first = Pictures();
        first.UseCache(std::make_shared<host::GeneratedCache>(file, "v1"));
        first.Generate();
        ASSERT_TRUE(first.SaveCache());
    }
    host::PictureLibrary whole = Pictures();
    host::PictureLibrary shedding = Pictures();
    shedding.UseCache(std::make_shared<host::GeneratedCache>(file, "v1"));
    host::OffscreenPlatform platform(whole, {540, 960});
    host::ManualClock clock(host::LocalDateTime{2026, 1, 1, 12, 0, 0});
    host::Engine engine(platform, clock);
    BuildScene(engine);
    engine.Find("Box")->transform.localScale = {1.37f, 0.91f, 1.0f};
    engine.Tick(1.0 / 60.0);
    SoftwareTarget target;
    ASSERT_NE(target.renderer, nullptr);
    host::SdlRenderer kept(target.renderer, whole);
    host::SdlRenderer given(target.renderer, shedding);
    for (const SDL_Rect viewport : {SDL_Rect{0, 0, 540, 960}, SDL_Rect{0, 0, 270, 480}}) {
        for (int frame = 0; frame < 3; ++frame) {
            SCOPED_TRACE(std::to_string(viewport.w) + " frame " + std::to_string(frame));
            kept.DrawFrame(engine, viewport);
            const std::vector<Uint32> expected = Pixels(target.surface);
            given.DrawFrame(engine, viewport);
            EXPECT_TRUE(Pixels(target.surface) == expected);
            EXPECT_TRUE(shedding.Get("red")->pixels.empty());
            EXPECT_TRUE(shedding.Get("green")->pixels.empty());
        }
    }
    EXPECT_EQ(given.StretchedSpriteCount(), 2u) << "one at each scale";
    EXPECT_FALSE(whole.Get("red")->pixels.empty()) << "without a cache, nothing goes";
    std::filesystem::remove_all(dir);
}

// Frames that make each world texture as its sprites are drawn and let it go after their last
// one draw what frames keeping every texture draw: a picture drawn twice (once running off the
// edge), another beside it, and one off the screen, whose pixels, asked for their size only,
// go back as well as those a texture was made of.
TEST(Screenshot, TexturesThatGoOnceDrawnDrawTheSameFrame) {
    host::PictureLibrary whole = Pictures();
    host::PictureLibrary repainted = Pictures();
    repainted.MakersRepeat();
    host::OffscreenPlatform platform(whole, {540, 960});
    host::ManualClock clock(host::LocalDateTime{2026, 1, 1, 12, 0, 0});
    host::Engine engine(platform, clock);
    BuildScene(engine);
    struct Placed {
        const char* sprite;
        glm::vec3 at;
        glm::vec3 scale;
    };
    const Placed placed[] = {{"red", {-5.0f, 4.1f, 0.0f}, {1.7f, 1.3f, 1.0f}},
                             {"green", {0.6f, -1.0f, 0.0f}, {2.2f, 2.2f, 1.0f}},
                             {"blue", {40.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}}};
    repainted.Add("blue", [] { return Square(0xFF0000FFu, 32); });
    whole.Add("blue", [] { return Square(0xFF0000FFu, 32); });
    for (const Placed& p : placed) {
        host::GameObject& extra = engine.CreateObject(p.sprite);
        extra.AddComponent<host::SpriteRenderer>().sprite = p.sprite;
        extra.transform.localPosition = p.at;
        extra.transform.localScale = p.scale;
    }
    engine.Tick(1.0 / 60.0);
    SoftwareTarget target;
    ASSERT_NE(target.renderer, nullptr);
    host::SdlRenderer kept(target.renderer, whole);
    kept.KeepStretchedSprites(false);
    host::SdlRenderer dropping(target.renderer, repainted);
    dropping.KeepStretchedSprites(false);
    dropping.RepaintPictures(true);
    dropping.DropTexturesOnceDrawn(true);
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        kept.DrawFrame(engine, {0, 0, 540, 960});
        const std::vector<Uint32> expected = Pixels(target.surface);
        dropping.DrawFrame(engine, {0, 0, 540, 960});
        EXPECT_TRUE(Pixels(target.surface) == expected);
        EXPECT_EQ(dropping.LastSpriteCount(), 3u) << "the blue one is off the screen";
        for (const char* name : {"red", "blue"})
            EXPECT_TRUE(repainted.Get(name)->pixels.empty()) << name;
    }
}
