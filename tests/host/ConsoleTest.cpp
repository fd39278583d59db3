#include <gtest/gtest.h>

#include <sstream>

#include "host/Clock.h"
#include "host/Console.h"
#include "host/Engine.h"
#include "host/ScriptedPlatform.h"

namespace {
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
    EXPECT_EQ(Run("frames 60\nwait 0.5\n# a comment\n\ndump\n"), 0);
    EXPECT_NE(out.str().find("\"frame\":90"), std::string::npos) << out.str();
}

TEST_F(ConsoleFixture, BadInputExitsWithStatusTwoAndOneErrorLine) {
    const char* scripts[] = {"bogus\n",    "frames -1\n",   "wait soon\n",
                             "press 10\n", "focus maybe\n", "screenshot x.png\n"};
    for (const char* script : scripts) {
        out.str("");
        EXPECT_EQ(Run(script), 2) << script;
        EXPECT_EQ(out.str().rfind("{\"error\":", 0), 0u) << script;
    }
}

TEST_F(ConsoleFixture, PointerCommandsUseReferenceCoordinatesAndClockMovesTheLocalTime) {
    std::vector<glm::vec2> presses;
    engine.GetInput().pointerPressed.Subscribe(
        [&](const host::PointerEvent& e) { presses.push_back(e.position); });
    EXPECT_EQ(Run("press 1080 1920\nframes 1\nhold 0.1\nclock 120\n"), 0);
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_EQ(presses[0], glm::vec2(540, 960));
    EXPECT_EQ(presses[1], glm::vec2(270, 480));
    EXPECT_EQ(clock.Now().day, 23) << "two minutes past 23:59";
}
