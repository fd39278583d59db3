// One frame of a hard night of three filled rooms in the rain, the child walking: the engine's
// update alone on the scripted platform, and the frame drawn by SDL's software renderer at 540 ×
// 960 and at 1080 × 1920 (a dense display without a GPU). Beside them, the anchor: one full-screen
// blended layer copied by the same renderer at the same size, the least a frame with a night over
// it can cost.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "content/GameSetup.h"
#include "content/art/ArtCatalogue.h"
#include "content/scenes/GameScene.h"
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "host/Clock.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/ScriptedPlatform.h"
#include "host/prefs/Prefs.h"
#include "host/render/ParticleSystem.h"
#include "host/sdl/SdlRenderer.h"
#include "run/Game_BGScroll.h"
#include "run/Game_SceneController.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct NightFixture {
    host::ScriptedPlatform platform;
    host::ManualClock clock{host::LocalDateTime{2026, 12, 22, 21, 0, 0}};
    host::Engine engine{platform, clock, 7};
    // One folder per process: two runs side by side must not clear each other's data.
    std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("umbra-night-bench-" + std::to_string(getpid()));

    explicit NightFixture(glm::ivec2 screen) : platform(screen) {
        std::filesystem::remove_all(dataDir);
        GameContext context;
        context.dataDir = dataDir;
        context.locale = "en_US";
        GameSetup::Start(engine, context, "Empty");
        // A player past the tutorial: a fresh store would make the night the tutorial's one room.
        host::Prefs::SetInt(PrefKeys::FIRST_TIME, 0);
        host::Prefs::SetInt(PrefKeys::NOT_REAL_FIRST_TIME, 0);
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
        Rain();
        platform.Press({screen.x / 2, screen.y / 2});
        for (int i = 0; i < 30; ++i)
            engine.Tick(kFrame);
        // Keep walking, slowly enough that no run of the benchmark reaches the end of the night.
        Scroll().playerTween_Game.SetSpeedMultiplier(0.01f);
    }
    // Whatever the night drew, the heaviest weather: rain, the most drops on the screen.
    void Rain() {
        auto& weathers =
            engine.Find("Script")->GetComponent<Game_SceneController>()->particle_weather;
        for (host::ParticleSystem* weather : weathers)
            weather->gameObject().SetActive(false);
        weathers.front()->gameObject().SetActive(true);
        weathers.front()->Play();
        // Falling for a while already, however it was started.
        for (int i = 0; i < 150; ++i)
            weathers.front()->Simulate(static_cast<float>(kFrame));
    }
    Game_BGScroll& Scroll() { return *engine.Find("Script")->GetComponent<Game_BGScroll>(); }
    double Rooms() {
        return static_cast<double>(
            engine.Find("Script")->GetComponent<Game_SceneController>()->allRooms.size());
    }
    ~NightFixture() {
        engine.Shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }
};

// A surface of the screen's size drawn into by SDL's software renderer.
struct SoftwareTarget {
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    explicit SoftwareTarget(int w, int h)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {}
    ~SoftwareTarget() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;
};

void BM_NightUpdate(benchmark::State& state) {
    NightFixture night{{540, 960}};
    for (auto _ : state)
        night.engine.Tick(kFrame);
    state.counters["rooms"] = night.Rooms();
}
BENCHMARK(BM_NightUpdate)->Unit(benchmark::kMicrosecond);

void BM_NightDraw(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    NightFixture night{{w, h}};
    SoftwareTarget target{w, h};
    {
        host::SdlRenderer drawer{target.renderer, ArtCatalogue::Library()};
        for (auto _ : state) {
            night.engine.Tick(kFrame);
            drawer.DrawFrame(night.engine, {0, 0, w, h});
            SDL_RenderFlush(target.renderer);
        }
        state.counters["sprites"] = static_cast<double>(drawer.LastSpriteCount());
    }
    state.counters["rooms"] = night.Rooms();
}
BENCHMARK(BM_NightDraw)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// The anchor: one screen-sized, half-transparent texture blended over the screen.
void BM_OneBlendedLayer(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    SoftwareTarget target{w, h};
    SDL_Texture* layer = SDL_CreateTexture(target.renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, w, h);
    const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h, 0x80102030u);
    SDL_UpdateTexture(layer, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        SDL_RenderCopy(target.renderer, layer, nullptr, nullptr);
        SDL_RenderFlush(target.renderer);
    }
    SDL_DestroyTexture(layer);
}
BENCHMARK(BM_OneBlendedLayer)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

}  // namespace
