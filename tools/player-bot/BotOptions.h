#pragma once
#include <filesystem>
#include <string>
#include <vector>

// The bot's command line, checked.
struct BotOptions {
    std::filesystem::path umbra;    // the game; beside the bot's folder when not given
    std::filesystem::path dataDir;  // empty: a fresh folder, removed after a clean session
    std::filesystem::path report;   // one JSON line per night; empty: standard output
    std::filesystem::path trace;    // every decision in the nights, for tuning the player
    int nights = 10;
    unsigned long long seed = 1;
    std::string now = "2026-12-22T20:00:00";
    std::string locale = "en_US";
    int stepFrames = 5;    // frames between two looks: about a careful player's reaction
    int memoryFrom = 100;  // the night memory growth is measured from
    bool help = false;

    static bool Parse(const std::vector<std::string>& args, BotOptions& out, std::string& error);
    static std::string Usage();
    // The game's arguments for a headless session on the console's standard input.
    std::vector<std::string> GameArguments() const;
};
