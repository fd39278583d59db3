#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the leaderboard service takes from whom: the settings behind its refusals.
struct LeaderboardRules {
    static constexpr int kDefaultRowLimit = 100;
    static constexpr std::int64_t kDefaultMaxScore = 100'000'000;

    int rowLimit = kDefaultRowLimit;
    std::vector<std::string> games = {"Umbra"};  // any other game is refused
    std::int64_t maxScore = kDefaultMaxScore;
    // Scores and names one client address may write a minute, in bursts up to as many;
    // 0: no limit.
    int writesPerMinute = 0;
    // The token secret (AccountTokens::kSecretBytes bytes); empty: a random one, so tokens
    // last as long as the service.
    std::string secret;
};
