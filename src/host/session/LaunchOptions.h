#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/Clock.h"

namespace host {

// The command line of the game, checked: a bad option is an error message, never a guess.
struct LaunchOptions {
    bool headless = false;
    std::string script;  // file, or "-" for standard input
    std::filesystem::path dataDir;
    std::filesystem::path configPath;
    std::filesystem::path assetsDir;  // empty: AssetPaths searches
    // Where generated pictures and sounds are kept between runs; empty (the default of scripted
    // runs, so that a script never depends on an earlier one) keeps none.
    std::filesystem::path cacheDir;
    std::optional<std::uint64_t> seed;
    std::optional<LocalDateTime> now;
    std::string locale;
    std::string startScene;
    std::string leaderboardUrl;  // empty: the setting decides
    // Where the session is written as a console script that replays it; empty: not recorded.
    std::filesystem::path record;
    bool help = false;
    bool version = false;
    bool crashForTest = false;  // fault on purpose once the crash handler is in place

    // Fills the options; on failure returns false and sets `error`. What only the game can
    // judge (that the script reads, the scene and the language exist) is checked at start.
    static bool Parse(const std::vector<std::string>& args, LaunchOptions& out, std::string& error);
    static std::string Usage();
    // The usage, then one line on what every option does.
    static std::string Help();
    // --data-dir, else $XDG_DATA_HOME/umbra, else ~/.local/share/umbra.
    static std::filesystem::path DefaultDataDir();
    // $XDG_CACHE_HOME/umbra, else ~/.cache/umbra.
    static std::filesystem::path DefaultCacheDir();
};

}  // namespace host
