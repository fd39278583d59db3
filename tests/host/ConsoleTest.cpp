/*
 * Runs console scripts against an engine on a scripted 540x960 screen with a manual clock, then
 * checks exit status, printed text and engine state. Run returns 0 when the whole script succeeds
 * and 2 at the first bad line, which is reported as one JSON object. Scripts run within one test
 * share its engine and clock, so frames and time add up across them.
 */
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "host/Clock.h"
#include "host/Console.h"
#include "host/Engine.h"
#include "host/ScriptedPlatform.h"

namespace {
// Declaration order matters: the engine is built from the platform and clock, and the console from
// those, the engine and the output stream.
struct ConsoleFixture : ::testing::Test {
    host::ScriptedPlatform platform{{540, 960}};
    host::ManualClock clock{{2026, 12, 22, 23, 59, 0}};
    host::Engine engine{platform, clock};
    std::ostringstream out;
    host::Console console{engine, platform, clock, out};

    int Run(const std::string& script) {
        std::istringstream in(script);
        return console.Run(in);
    }
};
}  // namespace

TEST_F(ConsoleFixture, TokenizerKeepsQuotedSpacesAndDropsComments) {
    EXPECT_EQ(host::Console::Tokenize(R"(setpref NAME string "Night Owl"  # who)"),
              (host::Console::Args{"setpref", "NAME", "string", "Night Owl"}));
    EXPECT_THROW(host::Console::Tokenize(R"(tap "open)"), host::ConsoleError);
}

TEST_F(ConsoleFixture, FramesWaitAndDumpCountFrames) {
    // 60 frames, then half a second at 60 frames per second (30 more), give 90 in the dump.
    EXPECT_EQ(Run("frames 60\nwait 0.5\n# a comment\n\ndump\n"), 0);
    EXPECT_NE(out.str().find("\"frame\":90"), std::string::npos) << out.str();
}

TEST_F(ConsoleFixture, BadInputExitsWithStatusTwoAndOneErrorLineNamingTheLine) {
    struct Case {
        std::string script;
        std::string error;  // empty: only the line number is checked
        int line;
    };
    // U+FFFD in UTF-8. Each of the two invalid bytes in the \xff\xfe row becomes one of these.
    const std::string replacement = "\xEF\xBF\xBD";
    // The last row passes explicit lengths because a plain literal would end at the NUL: bogus,
    // NUL, after and the newline make 12 bytes.
    const std::vector<Case> cases = {
        {"bogus\n", "unknown command: bogus", 1},
        {"frames 1\n# fine\n\nbogus\nframes 1\n", "unknown command: bogus", 4},
        {"frames -1\n", "", 1},
        {"frames 1.5\n", "", 1},
        {"frames 1e19\n", "", 1},
        {"frames nan\n", "bad frame count: \"nan\"", 1},
        {"wait soon\n", "bad seconds: \"soon\"", 1},
        {"wait -1\n", "", 1},
        {"wait 1e300\n", "", 1},
        {"hold 1e300\n", "", 1},
        {"hold inf\n", "bad seconds: \"inf\"", 1},
        {"clock 1e300\n", "", 1},
        {"clock -1e300\n", "", 1},
        {"press 10\n", "expected X Y in reference coordinates", 1},
        {"press 1e300 10\n", "", 1},
        {"focus maybe\n", "usage: focus lost|gained", 1},
        {"screenshot x.png\n", "screenshot not available yet", 1},
        {"tap \"open\n", "unterminated quote", 1},
        {"\xff\xfe\n", "unknown command: " + replacement + replacement, 1},
        {std::string("bogus\0after\n", 12), std::string("unknown command: bogus\0after", 28), 1},
    };
    for (const auto& c : cases) {
        out.str("");
        EXPECT_EQ(Run(c.script), 2) << c.script;
        const std::string printed = out.str();
        // The first newline must also be the last character, which proves that a single line was
        // printed.
        ASSERT_EQ(printed.find('\n'), printed.size() - 1) << "one line: " << printed;
        const auto line = nlohmann::json::parse(printed);
        EXPECT_EQ(line.size(), 2u) << printed;
        EXPECT_EQ(line["line"], c.line) << printed;
        if (!c.error.empty()) {
            EXPECT_EQ(line["error"], c.error) << printed;
        } else {
            // Rows without an exact text still need a message that starts with "bad ".
            EXPECT_TRUE(line["error"].get<std::string>().starts_with("bad ")) << printed;
        }
    }
    // Just the second row runs a frame: its first line does, and the one after bogus is not
    // reached.
    EXPECT_EQ(engine.time.frameCount, 1) << "refused commands run no frames";
}

TEST_F(ConsoleFixture, NumbersAtTheEdgesOfTheirRangesAreAccepted) {
    // -86400 steps back one day, from the 22nd to the 21st. The press lies outside the 1080x1920
    // reference area and is still accepted.
    EXPECT_EQ(Run("frames 0\nwait 0\nhold 0\nclock -86400\nclock 0.5\npress -5 2000\n"), 0)
        << out.str();
    EXPECT_EQ(clock.Now().day, 21);
}

TEST_F(ConsoleFixture, PointerCommandsUseReferenceCoordinatesAndClockMovesTheLocalTime) {
    std::vector<glm::vec2> presses;
    engine.GetInput().pointerPressed.Subscribe(
        [&](const host::PointerEvent& e) { presses.push_back(e.position); });
    // This screen is half the reference size, so 1080,1920 arrives as 540,960. hold is given no
    // position and presses the centre, 270,480.
    EXPECT_EQ(Run("press 1080 1920\nframes 1\nhold 0.1\nclock 120\n"), 0);
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_EQ(presses[0], glm::vec2(540, 960));
    EXPECT_EQ(presses[1], glm::vec2(270, 480));
    EXPECT_EQ(clock.Now().day, 23) << "two minutes past 23:59";
}
