// The game: a portrait window on the desktop, or under the automation console, headless or in
// a window.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <thread>

#include <SDL.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "content/ArtWarmUp.h"
#include "content/GameSetup.h"
#include "content/art/ArtCatalogue.h"
#include "content/sound/SoundCatalogue.h"
#include "host/AssetPaths.h"
#include "host/Clock.h"
#include "host/Console.h"
#include "host/Engine.h"
#include "host/FrameTimer.h"
#include "host/ScriptedPlatform.h"
#include "host/Settings.h"
#include "host/XdgFolder.h"
#include "host/i18n/Culture.h"
#include "host/i18n/Localization.h"
#include "host/prefs/Prefs.h"
#include "host/prefs/PrefsStore.h"
#include "host/sdl/OffscreenPlatform.h"
#include "host/sdl/PadCommand.h"
#include "host/sdl/ScreenshotCommand.h"
#include "host/sdl/ScriptedWindow.h"
#include "host/sdl/SdlMixerOutput.h"
#include "host/sdl/SdlPlatform.h"
#include "host/session/InputRecorder.h"
#include "host/session/LaunchOptions.h"
#include "host/session/SessionStart.h"
#include "scenes/base/SceneNames.h"
#include "services/CrashHandler.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <unicode/putil.h>

#include "host/web/WebPlatform.h"
#endif

namespace {

#ifndef __EMSCRIPTEN__
constexpr auto kFramePeriod = std::chrono::microseconds(16667);
#endif

void SendLogsToStandardError() {
    spdlog::set_default_logger(spdlog::stderr_color_mt("umbra"));
    spdlog::set_pattern("[%H:%M:%S.%e] [%l] %v");
}

GameContext ContextFrom(const host::LaunchOptions& options) {
    std::error_code ignored;
    std::filesystem::create_directories(options.dataDir, ignored);
    // A script (headless or in a window) reads a config file only when told to and ignores the
    // desktop's preferences, so that it never depends on the settings of whoever runs it.
    const bool scripted = !options.script.empty();
    const auto config = options.configPath.empty() && !scripted
                            ? host::Settings::DefaultConfigFile()
                            : options.configPath;
    GameContext context{options.dataDir, config, options.locale, options.leaderboardUrl, {}};
    if (!scripted) {
#ifdef __EMSCRIPTEN__
        context.desktop = host::WebPlatform::BrowserPreferences();
#else
        context.desktop = host::DesktopPreferences::Read(
            [](const char* name) { return std::getenv(name); },
            host::XdgFolder("XDG_CONFIG_HOME", ".config").parent_path());
#endif
    }
    return context;
}

int LaunchError(const std::string& message) {
    std::cerr << "umbra: " << message << '\n';
    return 2;
}

// Empty when the term tables have the language of `locale`, or when none was asked for.
std::string LocaleProblem(const std::string& locale) {
    if (locale.empty())
        return {};
    host::Localization texts;
    texts.LoadDirectory(host::Localization::DefaultTermsDirectory());
    if (texts.HasLanguage(host::Culture(locale).Language()))
        return {};
    std::string known;
    for (const auto& language : texts.Languages())
        known += (known.empty() ? "" : ", ") + language;
    return "unknown --locale " + locale + " (the texts are in " + known + ")";
}

// The store says so when nothing of this run will be kept, at start or when a save fails later;
// the player is told once.
void ShowStoreNotice() {
    host::PrefsStore* store = host::Prefs::Store();
    const std::string notice = store ? store->TakePlayerNotice() : std::string();
    if (notice.empty())
        return;
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Umbra", notice.c_str(), nullptr) != 0)
        spdlog::warn("cannot show the player that nothing will be kept: {}", SDL_GetError());
}

// False, with nothing built, when the start scene does not exist.
bool StartGame(host::Engine& engine, const host::LaunchOptions& options) {
    return GameSetup::Start(engine, ContextFrom(options), options.startScene);
}

// Null, with `problem` set, when the recording cannot be written; null too when none is asked for.
std::unique_ptr<host::InputRecorder> Recorder(host::Engine& engine,
                                              const host::LaunchOptions& options,
                                              const host::SessionStart& start,
                                              std::string& problem) {
    if (options.record.empty())
        return nullptr;
    auto recorder = std::make_unique<host::InputRecorder>(engine, options.record, start);
    if (!recorder->IsOpen()) {
        problem = "cannot write --record " + recorder->Error();
        return nullptr;
    }
    return recorder;
}

// A run whose recording is not complete did not do what it was asked: status 1.
int FinishRecording(host::InputRecorder* recorder, int status) {
    if (recorder && !recorder->Finish() && status == 0)
        return 1;
    return status;
}

#ifndef __EMSCRIPTEN__
// SDL falls back to an invisible offscreen window when nothing names a display: a player would
// wait for a window that never comes.
bool HasDisplay() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        if (const char* value = std::getenv(variable); value && *value)
            return true;
    }
    return false;
}
#endif

host::SdlPlatform::Options WindowOptions(const host::LaunchOptions& options) {
    host::SdlPlatform::Options window;
    window.pictures = &ArtCatalogue::Library();
    // Beside the settings: where the window stood is the machine's, not the player's progress.
    window.placementFile = ContextFrom(options).configPath.parent_path() / "window.json";
    window.playScene = SceneNames::kGame;
    window.cacheDirectory = options.cacheDir;
    return window;
}

// The platform a script plays on and what it needs beside it: the offscreen one of headless
// runs, which reads the script's virtual gamepads only once asked; or, on the desktop, a
// window, which reads every gamepad anyway. A window played by a script makes no sound (its
// frames run as fast as they are drawn) and neither reads nor keeps the player's placement.
struct ScriptStage {
    std::unique_ptr<host::SdlPlatform> window;
    std::unique_ptr<host::ScriptedPlatform> platform;
    std::function<bool()> readGamepads;
};

std::string SetUpStage(const host::LaunchOptions& options, ScriptStage& stage) {
    if (options.headless) {
        auto offscreen = std::make_unique<host::OffscreenPlatform>(ArtCatalogue::Library());
        // What a run writes for a moment (a shared picture) stays in its own data folder, so
        // runs side by side never overwrite each other's.
        std::error_code ignored;
        std::filesystem::create_directories(options.dataDir / "cache", ignored);
        offscreen->SetCacheDirectory(options.dataDir / "cache");
        stage.readGamepads = [p = offscreen.get()] { return p->ReadGamepads(); };
        stage.platform = std::move(offscreen);
        return {};
    }
#ifdef __EMSCRIPTEN__
    return "a script plays in a window on the desktop only; the page takes --headless";
#else
    if (!HasDisplay())
        return "a script without --headless plays in a window and needs a display";
    host::SdlPlatform::Options window = WindowOptions(options);
    window.placementFile.clear();
    stage.window = std::make_unique<host::SdlPlatform>(window);
    stage.platform = std::make_unique<host::ScriptedWindow>(*stage.window);
    return {};
#endif
}

int RunScript(const host::LaunchOptions& given) {
    host::LaunchOptions options = given;
    std::ifstream file;
    if (options.script != "-") {
        std::error_code ignored;
        if (std::filesystem::is_directory(options.script, ignored))
            return LaunchError("--script " + options.script + " is a directory, not a script");
        file.open(options.script);
        if (!file)
            return LaunchError("cannot read script " + options.script);
    }
    std::istream& script = options.script == "-" ? std::cin : file;
    // A recorded session opens with its start: seed, clock, culture and stored keys.
    host::SessionStart start;
    long long startLines = 0;
    std::string problem;
    if (!host::SessionStart::Read(script, start, startLines, problem))
        return LaunchError("--script " + options.script + ": " + problem);
    start.ApplyTo(options);
    if (problem = LocaleProblem(options.locale); !problem.empty())
        return LaunchError(problem);
    if (!start.WriteStore(options.dataDir, problem))
        return LaunchError(problem);
    // A script reads no cache of pictures and sounds unless given one, so that it never
    // depends on an earlier run.
    if (!options.cacheDir.empty())
        ArtWarmUp::Start(options.cacheDir);
    ScriptStage stage;
    if (problem = SetUpStage(options, stage); !problem.empty())
        return LaunchError(problem);
    host::ScriptedPlatform& platform = *stage.platform;
    const host::LocalDateTime now = options.now.value_or(host::LocalDateTime{2026, 1, 1, 12, 0, 0});
    const std::uint64_t seed = options.seed.value_or(1);
    host::ManualClock clock(now);
    host::Engine engine(platform, clock, seed);
    host::Console console(engine, platform, clock, std::cout);
    if (!StartGame(engine, options))
        return LaunchError("unknown --start-scene " + options.startScene);
    host::ScreenshotCommand::Register(console, engine);
    host::PadCommand::Register(console, stage.readGamepads);
    GameSetup::ExtendConsole(console, engine);
    const auto recorder = Recorder(
        engine, options, host::SessionStart::Current(seed, now, options.startScene), problem);
    if (!problem.empty())
        return LaunchError(problem);
    if (recorder)
        recorder->Follow(console);
    return FinishRecording(recorder.get(), console.Run(script, startLines + 1));
}

#ifdef __EMSCRIPTEN__
using GamePlatform = host::WebPlatform;
#else
using GamePlatform = host::SdlPlatform;
#endif

// A game in a window, moved on one frame at a time by the loop that owns it: the desktop's own
// loop, or the browser's animation frames.
class WindowedGame {
  public:
    explicit WindowedGame(const host::LaunchOptions& options)
        : platform_(WindowOptions(options)),
          recording_(!options.record.empty()),
          recordedClock_(options.now.value_or(systemClock_.Now())),
          engine_(platform_, Clock(), Seed(options)),
          audio_(engine_, SoundCatalogue::Bank()) {}

    // Empty, or why the game could not start (an unknown start scene, a record file that
    // cannot be written).
    std::string Start(const host::LaunchOptions& options) {
        if (!StartGame(engine_, options))
            return "unknown --start-scene " + options.startScene;
        std::string problem;
        recorder_ = Recorder(
            engine_, options,
            host::SessionStart::Current(seed_, recordedClock_.Now(), options.startScene), problem);
        if (!problem.empty())
            return problem;
        ShowStoreNotice();
        frames_ = host::FrameTimer();
        return {};
    }

    void Frame() {
        const double dt = frames_.Next();
        engine_.Tick(recording_ ? host::Console::kFrameSeconds : dt);
        ShowStoreNotice();
    }

    bool Done() const { return engine_.QuitRequested(); }

    void Finish() {
        if (recorder_)
            recorder_->Finish();
        engine_.Shutdown();
    }

  private:
    // A recorded session runs on its own clock, moved on by fixed steps as a replay's is.
    host::Clock& Clock() {
        return recording_ ? static_cast<host::Clock&>(recordedClock_) : systemClock_;
    }
    std::uint64_t Seed(const host::LaunchOptions& options) {
        seed_ = options.seed.value_or(static_cast<std::uint64_t>(
            std::chrono::steady_clock::now().time_since_epoch().count()));
        return seed_;
    }

    GamePlatform platform_;
    host::SystemClock systemClock_;
    bool recording_;
    host::ManualClock recordedClock_;
    std::uint64_t seed_ = 0;
    host::Engine engine_;
    host::SdlMixerOutput audio_;
    std::unique_ptr<host::InputRecorder> recorder_;
    host::FrameTimer frames_;
};

#ifdef __EMSCRIPTEN__
// The page never ends the program: the game lives on the heap and the browser calls a frame
// for every animation frame.
int RunWindowed(const host::LaunchOptions& options) {
    ArtWarmUp::Start(options.cacheDir);
    auto* game = new WindowedGame(options);
    if (const std::string problem = game->Start(options); !problem.empty())
        return LaunchError(problem);
    if (host::PrefsStore* store = host::Prefs::Store())
        store->committed.Subscribe(host::WebPlatform::KeepFiles);
    emscripten_set_main_loop_arg(
        [](void* g) {
            static_cast<WindowedGame*>(g)->Frame();
            ArtWarmUp::MakeNextSound();
        },
        game, 0, false);
    return 0;
}
#else
int RunWindowed(const host::LaunchOptions& options) {
    if (!HasDisplay()) {
        return LaunchError(
            "the game opens a window and needs a display (DISPLAY or "
            "WAYLAND_DISPLAY is not set); without one, run it under the automation "
            "console: umbra --headless --script FILE");
    }
    ArtWarmUp::Start(options.cacheDir);
    WindowedGame game(options);
    if (const std::string problem = game.Start(options); !problem.empty())
        return LaunchError(problem);
    while (!game.Done()) {
        const auto began = std::chrono::steady_clock::now();
        game.Frame();
        // The software renderer does not wait for the display; keep to about 60 frames a second.
        const auto spent = std::chrono::steady_clock::now() - began;
        if (spent < kFramePeriod)
            std::this_thread::sleep_for(kFramePeriod - spent);
    }
    game.Finish();
    return 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    SendLogsToStandardError();
    host::LaunchOptions options;
    std::string error;
    if (!host::LaunchOptions::Parse({argv + 1, argv + argc}, options, error)) {
        std::cerr << "umbra: " << error << "\nTry 'umbra --help' for more information.\n";
        return 2;
    }
    if (options.help) {
        std::cout << host::LaunchOptions::Help();
        return 0;
    }
    if (options.version) {
        std::cout << "umbra " << CrashHandler::Version() << '\n';
        return 0;
    }
    if (!options.assetsDir.empty())
        host::AssetPaths::SetRoot(options.assetsDir);
#ifdef __EMSCRIPTEN__
    // The page's ICU has no data built in: its pack holds a cut-down archive.
    const std::string icuData = host::AssetPaths::Of("icu").string();
    u_setDataDirectory(icuData.c_str());
#endif
    if (const std::string problem = LocaleProblem(options.locale); !problem.empty())
        return LaunchError(problem);
    // Before the game starts, so that a crash anywhere in it is reported.
    CrashHandler::Install(options.dataDir / "crashes");
    if (options.crashForTest)
        CrashHandler::CrashForTest();
    int status = 1;
    try {
        status = options.script.empty() ? RunWindowed(options) : RunScript(options);
    } catch (const std::exception& e) {
        spdlog::critical("{}", e.what());
    }
    ArtWarmUp::Stop();
    return status;
}
