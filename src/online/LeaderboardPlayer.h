/*
 * Declares the leaderboard row that LeaderboardResult carries in a list. It derives from Model
 * directly and keeps the null TypeTagProperty(), so ModelConverter::Write adds no class tag to it.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "online/Model.h"

namespace zel {

// One row of a board: an account, its name and its score.
class LeaderboardPlayer : public Model {
  public:
    static constexpr std::string_view fullName =
        "com.orvo.game.common.webserver.zel.leaderboard.LeaderboardPlayer";

    // An empty optional is distinct from an empty string, and the comparison below keeps them
    // apart.
    std::optional<std::string> accountID;
    std::optional<std::string> playerName;
    std::int64_t playerScore = 0;

    LeaderboardPlayer();
    LeaderboardPlayer(std::optional<std::string> accountID, std::optional<std::string> playerName,
                      std::int64_t playerScore);

    std::string FullClassName() const override;
    void WriteFields(FieldWriter& writer) const override;
    void ReadFields(const FieldReader& reader) override;

    bool operator==(const LeaderboardPlayer&) const = default;
};

}  // namespace zel
