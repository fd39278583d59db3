#pragma once

#include <cstdint>
#include <string>
#include <variant>

// A change to a leaderboard store, as the writer queues it.
struct ScoreWrite {
    std::string game;
    std::string day;
    std::string accountID;
    std::int64_t score = 0;
};

struct NameWrite {
    std::string accountID;
    std::string name;
    std::string key;  // case-folded name
};

using StoreWrite = std::variant<ScoreWrite, NameWrite>;
