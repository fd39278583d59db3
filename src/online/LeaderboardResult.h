/*
 * Declares a registered message whose rows are held by value. MessageRegistry finds it by
 * comparing `_class` with the full name, so changing that text breaks reading of messages tagged
 * with the old one.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/LeaderboardPlayer.h"
#include "online/Message.h"

namespace zel {

// Server answer carrying a board, best first, and the asking account's place on it.
class LeaderboardResult : public Message {
  public:
    static constexpr std::string_view fullName =
        "com.orvo.game.common.webserver.zel.leaderboard.LeaderboardResult";

    // No list and a list with no rows are different values.
    std::optional<std::vector<LeaderboardPlayer>> leaderboard;
    std::int32_t playerRank = 0;
    std::int64_t playerScore = 0;
    std::int64_t playerBestScore = 0;

    LeaderboardResult();
    LeaderboardResult(std::optional<std::vector<LeaderboardPlayer>> leaderboard,
                      std::int32_t playerRank, std::int64_t playerScore,
                      std::int64_t playerBestScore);

    std::string FullClassName() const override;
    void WriteFields(FieldWriter& writer) const override;
    void ReadFields(const FieldReader& reader) override;

    // Equality includes Message's `_class` along with the four fields.
    bool operator==(const LeaderboardResult&) const = default;
};

}  // namespace zel
