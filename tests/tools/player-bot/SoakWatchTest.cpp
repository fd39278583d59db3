#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "SoakWatch.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

fs::path LogFile() {
    return fs::temp_directory_path() / ("umbra-soakwatch-" + std::to_string(getpid()) + ".log");
}

json Dump(const std::string& scene, int pathPoint, double score, double adTime) {
    return {{"frame", 1},
            {"activeScene", scene},
            {"profile", {{"adTime", adTime}}},
            {"controller",
             {{"pathPoint", pathPoint}, {"currentScore", score}, {"fear", adTime}, {"sight", {}}}}};
}

// Lines the log gets as the game runs, read as they arrive: only errors and sanitizer reports
// are faults, and a line split across two reads counts once.
TEST(SoakWatch, ErrorAndSanitizerLinesAreFaultsWarningsAreNot) {
    const fs::path log = LogFile();
    std::ofstream(log) << "[12:00:00.000] [info] started\n[12:00:00.001] [warning] slow\n";
    SoakWatch watch(log);
    watch.ReadLog();
    EXPECT_TRUE(watch.Faults().empty());
    std::ofstream(log, std::ios::app) << "[12:00:01.000] [err";
    watch.ReadLog();
    EXPECT_TRUE(watch.Faults().empty()) << "half a line is not judged yet";
    std::ofstream(log, std::ios::app)
        << "or] store: commit failed\n"
        << "==4242==ERROR: AddressSanitizer: heap-use-after-free on address 0x1\n"
        << "src/run/X.cpp:10:5: runtime error: signed integer overflow\n";
    watch.ReadLog();
    ASSERT_EQ(watch.Faults().size(), 1u);
    const json report = watch.Report();
    EXPECT_EQ(report["faultLogLines"], 3);
    EXPECT_EQ(report["quotedLogLines"][0], "[12:00:01.000] [error] store: commit failed");
    fs::remove(log);
}

// Timers and what is in view change every frame; only the scene, its states and counts, and a
// growing score say that the game goes on.
TEST(SoakWatch, AMinuteOfPlayWithoutProgressIsStuck) {
    SoakWatch watch(LogFile());
    watch.See(Dump("Game", 3, 10.2, 1.0), 0.0);
    watch.See(Dump("Game", 3, 10.7, 30.0), 30.0);
    watch.See(Dump("Game", 3, 10.9, 59.0), 59.9);
    EXPECT_FALSE(watch.Stuck());
    watch.See(Dump("Game", 3, 11.1, 60.0), 61.0);  // the score moved on by a point
    watch.See(Dump("Game", 3, 11.5, 90.0), 120.0);
    EXPECT_FALSE(watch.Stuck());
    watch.See(Dump("Game", 3, 11.9, 91.0), 121.0);
    EXPECT_TRUE(watch.Stuck());
    ASSERT_EQ(watch.Faults().size(), 1u);
    EXPECT_NE(watch.Faults()[0].find("stuck"), std::string::npos);
}

TEST(SoakWatch, MemoryGrowthIsJudgedBetweenTheNightsNoted) {
    SoakWatch grew(LogFile()), steady(LogFile());
    grew.NoteMemory(100, 40'000);
    grew.NoteMemory(1000, 40'000 + SoakWatch::kMostGrowthKilobytes + 1);
    grew.JudgeGrowth(100, 1000);
    EXPECT_EQ(grew.Faults().size(), 1u);
    steady.NoteMemory(100, 40'000);
    steady.NoteMemory(1000, 40'000 + SoakWatch::kMostGrowthKilobytes);
    steady.JudgeGrowth(100, 1000);
    steady.JudgeGrowth(100, 500);  // never noted: nothing to judge
    EXPECT_TRUE(steady.Faults().empty());
}

}  // namespace
