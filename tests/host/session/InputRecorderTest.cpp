#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/Clock.h"
#include "host/Console.h"
#include "host/Engine.h"
#include "host/Input.h"
#include "host/ScriptedPlatform.h"
#include "host/session/InputRecorder.h"
#include "host/session/SessionStart.h"

namespace {

namespace fs = std::filesystem;

// What the engine took in, frame by frame, positions in reference coordinates, written out so
// that two runs on different screens compare as text.
struct PolledLog {
    explicit PolledLog(host::Engine& watched) : engine(watched) {
        engine.polled.Subscribe([this](const host::PlatformEvents& e) {
            std::ostringstream line;
            line << engine.time.frameCount << ":";
            for (const auto& p : e.pointer)
                line << (p.pressed ? " down" : " up") << (p.aimed ? "@" : "~")
                     << p.position.x * 1080.0f /
                            static_cast<float>(engine.GetPlatform().ScreenSize().x)
                     << ","
                     << p.position.y * 1920.0f /
                            static_cast<float>(engine.GetPlatform().ScreenSize().y);
            line << (e.backKeyDown ? " back" : "")
                 << (e.focus ? (*e.focus ? " focus+" : " focus-") : "")
                 << (e.pause ? (*e.pause ? " pause+" : " pause-") : "") << " text=" << e.text
                 << " bs=" << e.backspaces << (e.submitKeyDown ? " submit" : "")
                 << (e.pauseKeyDown ? " pausekey" : "") << (e.quit ? " quit" : "");
            const std::string text = line.str();
            if (text != std::to_string(engine.time.frameCount) + ": text= bs=0")
                frames.push_back(text);
        });
    }
    host::Engine& engine;
    std::vector<std::string> frames;
};

// A game with a console on a screen of its own size, and one command that changes the game
// other than through input (a switch), to be recorded as itself.
struct Game {
    explicit Game(glm::ivec2 screen) : platform(screen), engine(platform, clock, 3), log(engine) {
        console.AddCommand("switch", [this](const host::Console::Args& a) { switched = a.at(0); });
    }
    int Run(const std::string& script, long long firstLine = 1) {
        std::istringstream in(script);
        return console.Run(in, firstLine);
    }
    host::ScriptedPlatform platform;
    host::ManualClock clock{{2026, 12, 22, 20, 0, 0}};
    host::Engine engine;
    std::ostringstream out;
    host::Console console{engine, platform, clock, out};
    PolledLog log;
    std::string switched;
};

fs::path TempFile(const std::string& name) {
    return fs::temp_directory_path() / ("umbra-recorder-" + std::to_string(getpid()) + "-" + name);
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every kind of input, each in the frame it was given, some in the same frame, recorded on one
// screen size and replayed on another: the replay takes in the same input at the same frames
// (in reference coordinates), and the command kept as itself runs before the same frame.
TEST(InputRecorder, AReplayTakesInTheSameInputAtTheSameFrames) {
    const fs::path file = TempFile("all");
    Game played({540, 960});
    {
        host::SessionStart start;
        start.seed = 3;
        host::InputRecorder recorder(played.engine, file, start);
        recorder.Follow(played.console);
        ASSERT_EQ(played.Run("frames 2\npress 100 200\nrelease 100 200\nframes 3\n"
                             "input finger down\nhold 0.05\ninput finger up\nback\n"
                             "focus lost\npause on\nframes 1\nfocus gained\npause off\n"
                             "input text caf%C3%A9%20%22ok%22\ninput backspace 2\ninput submit\n"
                             "input pausekey\nswitch on\nframes 4\ndump\nwait 0.1\n"),
                  0)
            << played.out.str();
        recorder.Finish();
    }
    const std::string recording = ReadAll(file);
    EXPECT_EQ(recording.find("dump"), std::string::npos) << recording;
    EXPECT_EQ(recording.find("hold"), std::string::npos) << "kept as the presses it made";
    EXPECT_NE(recording.find("\nswitch on\n"), std::string::npos) << recording;

    Game replayed({1080, 1920});
    std::istringstream script(recording);
    host::SessionStart start;
    long long startLines = 0;
    std::string error;
    ASSERT_TRUE(host::SessionStart::Read(script, start, startLines, error)) << error;
    ASSERT_EQ(replayed.console.Run(script, startLines + 1), 0) << replayed.out.str();
    EXPECT_EQ(replayed.engine.time.frameCount, played.engine.time.frameCount);
    EXPECT_EQ(replayed.switched, "on");
    EXPECT_EQ(replayed.log.frames, played.log.frames);
    ASSERT_FALSE(replayed.log.frames.empty());
    EXPECT_EQ(replayed.log.frames.front(), "3: down@100,200 up@100,200 text= bs=0");
    EXPECT_NE(replayed.log.frames.back().find("text=café \"ok\" bs=2 submit pausekey"),
              std::string::npos)
        << replayed.log.frames.back();
    fs::remove(file);
}

// A window closed in frame N ends the recording after frame N: the replay quits there too.
TEST(InputRecorder, TheWindowClosingEndsTheReplayInTheSameFrame) {
    const fs::path file = TempFile("quit");
    Game played({540, 960});
    {
        host::InputRecorder recorder(played.engine, file, {});
        played.Run("frames 5\ninput quit\nframes 10\n");
        EXPECT_EQ(played.engine.time.frameCount, 6);
        recorder.Finish();
    }
    Game replayed({540, 960});
    EXPECT_EQ(replayed.Run(ReadAll(file) + "frames 100\n"), 0);
    EXPECT_EQ(replayed.engine.time.frameCount, 6);
    fs::remove(file);
}

TEST(InputRecorder, AtRunsUpToTheFrameAndRefusesOneThatHasRun) {
    Game game({540, 960});
    EXPECT_EQ(game.Run("at 1\nat 40\ndump\n"), 0);
    EXPECT_NE(game.out.str().find("\"frame\":39"), std::string::npos) << game.out.str();
    for (const char* bad :
         {"at 39", "at 0", "at 41.5", "input text %G1", "input finger sideways"}) {
        game.out.str("");
        EXPECT_EQ(game.Run(bad, 7), 2) << bad;
        EXPECT_NE(game.out.str().find("\"line\":7"), std::string::npos) << game.out.str();
    }
}

}  // namespace
