#pragma once

#include <string>
#include <vector>

#include "HttpLimits.h"
#include "LeaderboardRules.h"

// The command line of umbra-leaderboard-server.
struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 9000;
    std::string database = "leaderboard.sqlite3";
    int threads = 0;  // the server's threads; each may hold a read connection of the store
    bool syncEveryCommit = true;
    std::string webRoot;  // the folder served at every other path; empty: none
    HttpLimits limits;
    LeaderboardRules rules = DefaultRules();
    std::string secretFile;  // empty: ServerSecret::DefaultPath

    static constexpr int kDefaultWritesPerMinute = 120;
    static LeaderboardRules DefaultRules();

    static const char* Usage();
    // Nothing when the arguments are not understood.
    static bool Parse(const std::vector<std::string>& arguments, ServerOptions& options);
};
