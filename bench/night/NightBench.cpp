// One frame of a night with three filled rooms, the child walking: the engine's update alone on
// the scripted platform, and the frame drawn by SDL's software renderer at 540 × 960.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>

#include "content/art/ArtCatalogue.h"
#include "content/scenes/GameScene.h"
#include "content/GameSetup.h"
#include "core/GameManager.h"
#include "host/Clock.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/ScriptedPlatform.h"
#include "host/sdl/SdlRenderer.h"
#include "run/Game_BGScroll.h"
#include "run/Game_SceneController.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct NightFixture {
    host::ScriptedPlatform platform{{540, 960}};
    host::ManualClock clock{host::LocalDateTime{2026, 12, 22, 21, 0, 0}};
    host::Engine engine{platform, clock, 7};
    std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "umbra-night-bench";

    NightFixture() {
        std::filesystem::remove_all(dataDir);
        GameContext context;
        context.dataDir = dataDir;
        context.locale = "en_US";
        GameSetup::Start(engine, context, "Empty");
        // A hard night of three rooms: every room is filled from its first frame.
        engine.Scenes().Register("ThreeRooms", [](host::Engine& e, host::Scene& s) {
            BuildGameScene(e, s);
            e.Find("Script")->GetComponent<Game_SceneController>()->hardRooms = 3;
        });
        engine.Tick(kFrame);
        GameManager::instance->level = 11;
        engine.Scenes().LoadScene("ThreeRooms");
        for (int i = 0; i < 200; ++i)
            engine.Tick(kFrame);  // past the intro
        platform.Press({270, 480});
        for (int i = 0; i < 30; ++i)
            engine.Tick(kFrame);
        // Keep walking, slowly enough that no run of the benchmark reaches the end of the night.
        Scroll().playerTween_Game.SetSpeedMultiplier(0.01f);
    }
    Game_BGScroll& Scroll() { return *engine.Find("Script")->GetComponent<Game_BGScroll>(); }
    double Rooms() {
        return static_cast<double>(
            engine.Find("Script")->GetComponent<Game_SceneController>()->allRooms.size());
    }
    ~NightFixture() {
        engine.Shutdown();
        std::filesystem::remove_all(dataDir);
    }
};

void BM_NightUpdate(benchmark::State& state) {
    NightFixture night;
    state.counters["rooms"] = night.Rooms();
    for (auto _ : state)
        night.engine.Tick(kFrame);
}
BENCHMARK(BM_NightUpdate)->Unit(benchmark::kMicrosecond);

void BM_NightDraw(benchmark::State& state) {
    NightFixture night;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    {
        host::SdlRenderer drawer{renderer, ArtCatalogue::Library()};
        for (auto _ : state) {
            night.engine.Tick(kFrame);
            drawer.DrawFrame(night.engine, {0, 0, 540, 960});
            SDL_RenderFlush(renderer);
        }
        state.counters["sprites"] = static_cast<double>(drawer.LastSpriteCount());
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_NightDraw)->Unit(benchmark::kMillisecond);

}  // namespace
