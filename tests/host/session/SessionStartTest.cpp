#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "host/prefs/PrefsStore.h"
#include "host/session/LaunchOptions.h"
#include "host/session/SessionStart.h"

namespace {

namespace fs = std::filesystem;

host::SessionStart AStart() {
    host::SessionStart start;
    start.seed = 18446744073709551615ULL;
    start.now = host::LocalDateTime{2026, 12, 22, 20, 0, 0};
    start.locale = "de_DE";
    start.startScene = "Game";
    start.store = std::map<std::string, host::PrefsValue>{
        {"FIRST_TIME", std::int32_t{0}},
        {"PREF_KEY_LOCAL_SHIELD_TEDDY", 0.14f},
        {"PREF_KEY_PLAYERNAME", std::string("Night \"Owl\" # 1\t\xc3\xa9")}};
    return start;
}

// Written and read back, the start is the same, the first command stays unread for the
// console, and the lines read are counted for its line numbers.
TEST(SessionStart, WhatIsWrittenReadsBackAndLeavesTheScriptToTheConsole) {
    std::stringstream script;
    script << "# a comment first\n";
    AStart().Write(script);
    script << "frames 3\n";
    host::SessionStart read;
    long long lines = 0;
    std::string error;
    ASSERT_TRUE(host::SessionStart::Read(script, read, lines, error)) << error;
    EXPECT_EQ(lines, 3);
    const host::SessionStart written = AStart();
    EXPECT_EQ(read.seed, written.seed);
    EXPECT_EQ(read.now, written.now);
    EXPECT_EQ(read.locale, "de_DE");
    EXPECT_EQ(read.startScene, "Game");
    EXPECT_EQ(read.store, written.store);
    std::string rest;
    std::getline(script, rest);
    EXPECT_EQ(rest, "frames 3");

    // The command line wins over the start; what it left open comes from the start.
    host::LaunchOptions options;
    options.seed = 5;
    read.ApplyTo(options);
    EXPECT_EQ(options.seed, 5u);
    EXPECT_EQ(options.locale, "de_DE");
    EXPECT_EQ(options.now, written.now);
}

TEST(SessionStart, BadStartLinesAreRefusedWithTheirLine) {
    for (const char* bad : {"#!umbra --data-dir /home/someone\n", "#!umbra --seed x\n",
                            "#!umbra --record elsewhere.txt\n", "#!prefs [1, 2]\n",
                            "#!prefs {\"A\": {\"int\": \"one\"}}\n", "#!prefs {\"A\": 1}\n"}) {
        std::istringstream script(std::string("# first\n") + bad);
        host::SessionStart read;
        long long lines = 0;
        std::string error;
        EXPECT_FALSE(host::SessionStart::Read(script, read, lines, error)) << bad;
        EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
    }
}

// The store a session starts from goes into an empty folder; a folder that holds someone's
// progress is left as it is.
TEST(SessionStart, TheStoreIsWrittenOnlyIntoAnEmptyOne) {
    const fs::path dir = fs::temp_directory_path() / ("umbra-start-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string error;
    ASSERT_TRUE(AStart().WriteStore(dir, error)) << error;
    {
        host::PrefsStore store(host::PrefsStore::FileIn(dir));
        EXPECT_EQ(store.Values(), *AStart().store);
    }
    host::SessionStart other;
    other.store = std::map<std::string, host::PrefsValue>{{"FIRST_TIME", std::int32_t{1}}};
    EXPECT_FALSE(other.WriteStore(dir, error));
    EXPECT_NE(error.find("empty --data-dir"), std::string::npos) << error;
    host::PrefsStore store(host::PrefsStore::FileIn(dir));
    EXPECT_EQ(store.GetInt("FIRST_TIME", 7), 0);
    fs::remove_all(dir);
}

}  // namespace
