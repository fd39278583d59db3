// A session played in the window, recorded as --record records it, replays headless to the same
// end: the same dump and the same stored keys, field by field. The window is SDL's offscreen
// driver, and the player's hand is SDL events pushed between frames.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/GameSetup.h"
#include "content/art/ArtCatalogue.h"
#include "host/Clock.h"
#include "host/Console.h"
#include "host/Engine.h"
#include "host/ReferenceScreen.h"
#include "host/ScriptedPlatform.h"
#include "host/prefs/PrefsStore.h"
#include "host/sdl/SdlPlatform.h"
#include "host/session/InputRecorder.h"
#include "host/session/SessionStart.h"
#include "host/testing/ChildProcess.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr std::uint64_t kSeed = 20261222;
constexpr host::LocalDateTime kNow{2026, 12, 22, 20, 0, 0};
constexpr glm::vec2 kWindow{540.0f, 960.0f};

fs::path FreshFolder(const std::string& name) {
    const fs::path dir =
        fs::temp_directory_path() / ("umbra-replay-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

using host::testing::ChildProcess;

std::vector<json> JsonLines(const std::string& text) {
    std::vector<json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty())
            lines.push_back(json::parse(line));
    }
    return lines;
}

// The game as a user starts it, `script` on its standard input; what it printed.
std::vector<json> RunUmbra(const fs::path& work, const std::vector<std::string>& args,
                           const std::string& script, int& status) {
    std::vector<std::string> argv{std::string(UMBRA_BINARY_DIR) + "/umbra"};
    argv.insert(argv.end(), args.begin(), args.end());
    const auto ran = ChildProcess::Run(work, argv, script);
    status = ran.status;
    return JsonLines(ran.out);
}

// Every path at which two JSON values differ, with both sides.
void Differences(const json& a, const json& b, const std::string& path,
                 std::vector<std::string>& out) {
    if (a.type() != b.type()) {
        out.push_back(path + ": " + a.dump() + " / " + b.dump());
    } else if (a.is_object()) {
        for (const auto& [key, value] : a.items()) {
            if (!b.contains(key))
                out.push_back(path + "." + key + ": missing in the replay");
            else
                Differences(value, b[key], path + "." + key, out);
        }
        for (const auto& [key, value] : b.items()) {
            if (!a.contains(key))
                out.push_back(path + "." + key + ": only in the replay");
        }
    } else if (a.is_array() && a.size() == b.size()) {
        for (std::size_t i = 0; i < a.size(); ++i)
            Differences(a[i], b[i], path + "[" + std::to_string(i) + "]", out);
    } else if (a != b) {
        out.push_back(path + ": " + a.dump() + " / " + b.dump());
    }
}

// The game in an offscreen SDL window, ticked as the window's loop ticks a recorded session:
// fixed steps, its own clock, the recorder listening from the first frame.
class WindowSession {
  public:
    WindowSession(const fs::path& dataDir, const fs::path& recording)
        : platform_(Window()),
          clock_(kNow),
          engine_(platform_, clock_, kSeed),
          console_(engine_, unusedPlatform_, clock_, printed_) {
        GameContext context;
        context.dataDir = dataDir;
        context.locale = "en_US";
        GameSetup::Start(engine_, context, {});
        GameSetup::ExtendConsole(console_, engine_);
        recorder_ = std::make_unique<host::InputRecorder>(
            engine_, recording, host::SessionStart::Current(kSeed, kNow, {}));
    }
    ~WindowSession() { engine_.Shutdown(); }

    void Seconds(double seconds) {
        for (long long i = std::llround(seconds * 60.0); i > 0; --i)
            engine_.Tick(host::Console::kFrameSeconds);
    }
    // A left click held at reference coordinates, for `seconds`.
    void Click(glm::vec2 reference, double seconds = 1.0 / 60.0) {
        Mouse(SDL_MOUSEBUTTONDOWN, reference);
        Seconds(seconds);
        Mouse(SDL_MOUSEBUTTONUP, reference);
        Seconds(1.0 / 60.0);
    }
    void Key(SDL_Scancode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = key;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    void Focus(bool gained) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        e.window.windowID = SDL_GetWindowID(platform_.Window());
        SDL_PushEvent(&e);
    }
    // Where a button a press can reach now stands, by the console's `buttons` (which only
    // looks).
    std::optional<glm::vec2> Button(const std::string& name) {
        const json listed = Ask("buttons");
        for (const json& b : listed.at("buttons")) {
            if (b.at("name") == name)
                return glm::vec2(b.at("x").get<float>(), b.at("y").get<float>());
        }
        return std::nullopt;
    }
    json Ask(const std::string& command) {
        printed_.str("");
        console_.Execute(command);
        return json::parse(printed_.str());
    }
    void Finish() { recorder_->Finish(); }

  private:
    static host::SdlPlatform::Options Window() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        host::SdlPlatform::Options options;
        options.hidden = true;
        options.software = true;
        options.gamepads = false;
        options.width = static_cast<int>(kWindow.x);
        options.height = static_cast<int>(kWindow.y);
        options.pictures = &ArtCatalogue::Library();
        return options;
    }
    void Mouse(Uint32 type, glm::vec2 reference) {
        const glm::vec2 at = reference * kWindow / host::kReferenceScreen;
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<int>(at.x);
        e.button.y = static_cast<int>(at.y);
        e.button.windowID = SDL_GetWindowID(platform_.Window());
        SDL_PushEvent(&e);
    }

    host::SdlPlatform platform_;
    host::ManualClock clock_;
    host::Engine engine_;
    host::ScriptedPlatform unusedPlatform_;  // the console only looks; the window takes input
    std::ostringstream printed_;
    host::Console console_;
    std::unique_ptr<host::InputRecorder> recorder_;
};

// A returning player's store: past the tutorial, with some coins and a best score.
void ReturningPlayer(const fs::path& dataDir) {
    host::PrefsStore store(host::PrefsStore::FileIn(dataDir));
    store.SetInt("NOT_REAL_FIRST_TIME", 0);
    store.SetInt("FIRST_TIME", 0);
    store.SetString("PREF_KEY_LOCAL_CURRENCY", "12");
    store.SetString("PREF_KEY_LOCAL_HIGHSCORE", "40");
    store.Commit();
}

// Two nights' worth of play in the window: the menu's play button, walking with the mouse and
// with the space bar held as the finger, the window losing focus in the night and the pause
// menu it opens closed again, a death by fear, the revive turned down and the series ended.
// A button the session needs and does not find fails the test before anything is compared.
void PlayInTheWindow(WindowSession& window) {
    window.Seconds(1.5);
    const auto play = window.Button("ClickPlay");
    ASSERT_TRUE(play);
    window.Click(*play);
    window.Seconds(9.0);  // the night's intro
    window.Click({540, 700}, 1.2);
    window.Key(SDL_SCANCODE_SPACE, true);
    window.Seconds(0.8);
    window.Key(SDL_SCANCODE_SPACE, false);
    window.Seconds(0.5);
    window.Focus(false);
    window.Seconds(0.5);
    window.Focus(true);
    window.Seconds(1.0);
    if (const auto resume = window.Button("UnpauseGame"))
        window.Click(*resume);
    window.Seconds(0.5);
    window.Click({540, 700}, 0.4);
    window.Seconds(12.0);  // standing in the dark: the fear takes the child
    for (int press = 0; press < 2; ++press) {
        const auto end = window.Button("EndGame");
        ASSERT_TRUE(end) << window.Ask("dump").dump();
        window.Click(*end);
        window.Seconds(2.0);
    }
    window.Seconds(3.0);
}

TEST(Replay, ASessionPlayedInTheWindowReplaysHeadlessToTheSameDumpAndStore) {
    const fs::path work = FreshFolder("window");
    const fs::path played = work / "played", replayed = work / "replayed";
    fs::create_directories(played);
    fs::create_directories(replayed);
    ReturningPlayer(played);
    const fs::path recording = work / "session.txt";
    json dump, prefs;
    {
        WindowSession window(played, recording);
        PlayInTheWindow(window);
        if (HasFatalFailure())
            return;
        window.Finish();
        dump = window.Ask("dump");
        prefs = window.Ask("prefs");
    }
    const std::string script = ChildProcess::ReadAll(recording);
    // The session went where it was meant to: through a death and back to the menus.
    EXPECT_NE(script.find("input finger down"), std::string::npos) << script;
    EXPECT_NE(script.find("focus lost"), std::string::npos) << script;
    EXPECT_NE(dump.value("activeScene", ""), "Game") << dump.dump();

    int status = -1;
    const auto printed =
        RunUmbra(work, {"--headless", "--data-dir", replayed.string(), "--script", "-"},
                 script + "dump\nprefs\n", status);
    ASSERT_EQ(status, 0) << ChildProcess::ReadAll(work / "stderr");
    ASSERT_GE(printed.size(), 2u);
    std::vector<std::string> differences;
    Differences(dump, printed[printed.size() - 2], "dump", differences);
    Differences(prefs, printed.back(), "prefs", differences);
    EXPECT_TRUE(differences.empty()) << ::testing::PrintToString(differences);
    fs::remove_all(work);
}

// A headless script recorded as it runs: console commands that act on the game other than
// through input (the clock, the store, the stand-in advertisements) are kept as themselves,
// taps, holds and a virtual pad's buttons as the presses they made; a replay of the recording
// ends where the script did.
TEST(Replay, AHeadlessRecordingEndsWhereItsScriptEnded) {
    const fs::path work = FreshFolder("headless");
    const fs::path first = work / "first", second = work / "second";
    fs::create_directories(first);
    fs::create_directories(second);
    const fs::path recording = work / "session.txt";
    const std::string script =
        "setpref NOT_REAL_FIRST_TIME int 0\n"
        "setpref FIRST_TIME int 0\n"
        "frames 90\n"
        "tap ClickPlay\n"
        "wait 9\n"
        "hold 1.5\n"
        "pad attach\n"
        "pad hold south 1.5\n"
        "clock 3600\n"
        "ads ready\n"
        "wait 0.4\n"
        "press 100 1500\n"
        "frames 30\n"
        "release 100 1500\n"
        "back\n"
        "wait 1\n"
        "back\n"
        "wait 8\n";
    int status = -1;
    const auto played =
        RunUmbra(work,
                 {"--headless", "--data-dir", first.string(), "--seed", "7", "--locale", "de_DE",
                  "--record", recording.string(), "--script", "-"},
                 script + "dump\nprefs\n", status);
    ASSERT_EQ(status, 0) << ChildProcess::ReadAll(work / "stderr");
    const std::string recorded = ChildProcess::ReadAll(recording);
    EXPECT_NE(recorded.find("#!umbra --seed 7 --now 2026-01-01T12:00:00 --locale de_DE"),
              std::string::npos)
        << recorded;
    for (const char* kept : {"setpref FIRST_TIME int 0", "clock 3600", "ads ready", "back"})
        EXPECT_NE(recorded.find(std::string("\n") + kept + "\n"), std::string::npos) << kept;
    EXPECT_EQ(recorded.find("dump"), std::string::npos) << "only what changes the game is kept";
    EXPECT_EQ(recorded.find("\npad "), std::string::npos) << "the pad is kept as its input";

    const auto replayed =
        RunUmbra(work, {"--headless", "--data-dir", second.string(), "--script", "-"},
                 recorded + "dump\nprefs\n", status);
    ASSERT_EQ(status, 0) << ChildProcess::ReadAll(work / "stderr");
    ASSERT_GE(played.size(), 2u);
    ASSERT_GE(replayed.size(), 2u);
    std::vector<std::string> differences;
    Differences(played[played.size() - 2], replayed[replayed.size() - 2], "dump", differences);
    Differences(played.back(), replayed.back(), "prefs", differences);
    EXPECT_TRUE(differences.empty()) << ::testing::PrintToString(differences);

    // Replayed over the progress it made, the session is refused: it would mix with it.
    RunUmbra(work, {"--headless", "--data-dir", second.string(), "--script", "-"}, recorded,
             status);
    EXPECT_EQ(status, 2);
    EXPECT_NE(ChildProcess::ReadAll(work / "stderr").find("empty --data-dir"), std::string::npos);
    fs::remove_all(work);
}

}  // namespace
