// Drawing the Gallery with the software renderer at 540 × 960, and making its art and sounds.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "content/art/ArtCatalogue.h"
#include "content/scenes/GalleryScene.h"
#include "content/sound/SoundCatalogue.h"
#include "host/Clock.h"
#include "host/Engine.h"
#include "host/ScriptedPlatform.h"
#include "host/sdl/SdlRenderer.h"

namespace {

// The Gallery loaded on a 540 × 960 screen, drawn into memory by SDL's software renderer.
struct GalleryFixture {
    host::ScriptedPlatform platform{{540, 960}};
    host::ManualClock clock{host::LocalDateTime{2026, 1, 1, 12, 0, 0}};
    host::Engine engine{platform, clock};
    // Members are initialised in the order they are declared: the renderer needs this surface, and
    // the drawer needs the renderer.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    host::SdlRenderer drawer{renderer, ArtCatalogue::Library()};

    GalleryFixture() {
        RegisterGalleryScene(engine);
        engine.Scenes().LoadScene("Gallery");
        // Three frames are ticked and drawn before any timing, so work done only on the first
        // frames stays out of the results.
        for (int i = 0; i < 3; ++i) {
            engine.Tick(1.0 / 60.0);
            Draw();
        }
    }
    ~GalleryFixture() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
    void Draw() {
        // SDL_RenderClear fills with the current draw colour, so opaque black is set again for
        // every frame.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        drawer.DrawFrame(engine, {0, 0, 540, 960});
        // SDL may queue drawing commands; the flush makes them run here, inside the measured time.
        SDL_RenderFlush(renderer);
    }
};

void BM_GalleryDraw(benchmark::State& state) {
    GalleryFixture gallery;
    // The engine does not tick between passes, so this times drawing alone.
    for (auto _ : state)
        gallery.Draw();
    state.counters["sprites"] = static_cast<double>(gallery.drawer.LastSpriteCount());
}
BENCHMARK(BM_GalleryDraw)->Unit(benchmark::kMillisecond);

// Adds the engine's tick to each drawing; set against BM_GalleryDraw, it shows what the update
// costs.
void BM_GalleryFrame(benchmark::State& state) {
    GalleryFixture gallery;
    for (auto _ : state) {
        gallery.engine.Tick(1.0 / 60.0);
        gallery.Draw();
    }
}
BENCHMARK(BM_GalleryFrame)->Unit(benchmark::kMillisecond);

void BM_DrawAllArt(benchmark::State& state) {
    for (auto _ : state) {
        // A new library each pass, so no pass finds pictures made by the one before; building and
        // filling it is timed too.
        host::PictureLibrary library;
        ArtCatalogue::AddAll(library);
        // The argument is 1 in one run and 2 in the other, as registered below.
        library.Generate(static_cast<unsigned>(state.range(0)));
    }
}
BENCHMARK(BM_DrawAllArt)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_SynthesiseAllSounds(benchmark::State& state) {
    for (auto _ : state) {
        // A new bank each pass, for the same reason as the library in BM_DrawAllArt.
        host::SoundBank bank;
        SoundCatalogue::AddAll(bank);
        bank.Generate(static_cast<unsigned>(state.range(0)));
    }
}
BENCHMARK(BM_SynthesiseAllSounds)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
