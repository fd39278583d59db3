/*
 * Carries a leaderboard answer to and from JSON. Both constructors hand the class's full name to
 * Message, and both field methods let Message handle `_class` before the result's own four
 * properties.
 */
#include "online/LeaderboardResult.h"

#include <utility>

namespace zel {

// MessageRegistry builds the object through this constructor, and its fields are filled
// afterwards.
LeaderboardResult::LeaderboardResult() : Message(fullName) {}

LeaderboardResult::LeaderboardResult(std::optional<std::vector<LeaderboardPlayer>> leaderboard,
                                     std::int32_t playerRank, std::int64_t playerScore,
                                     std::int64_t playerBestScore)
    : Message(fullName),
      leaderboard(std::move(leaderboard)),
      playerRank(playerRank),
      playerScore(playerScore),
      playerBestScore(playerBestScore) {}

std::string LeaderboardResult::FullClassName() const {
    return std::string(fullName);
}

void LeaderboardResult::WriteFields(FieldWriter& writer) const {
    Message::WriteFields(writer);
    writer.Write("leaderboard", leaderboard);
    writer.Write("playerRank", playerRank);
    writer.Write("playerScore", playerScore);
    writer.Write("playerBestScore", playerBestScore);
}

// The base call lets the tag in the text replace the name the constructor set.
void LeaderboardResult::ReadFields(const FieldReader& reader) {
    Message::ReadFields(reader);
    reader.Read("leaderboard", leaderboard);
    reader.Read("playerRank", playerRank);
    reader.Read("playerScore", playerScore);
    reader.Read("playerBestScore", playerBestScore);
}

}  // namespace zel
