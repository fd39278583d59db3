/*
 * Builds a leaderboard row and maps it to and from JSON properties. Writing and reading use the
 * same three keys, so a renamed key must change in both methods.
 */
#include "online/LeaderboardPlayer.h"

#include <utility>

namespace zel {

LeaderboardPlayer::LeaderboardPlayer() {}

// The strings arrive by value and are moved into the fields, so passing temporaries copies no
// text.
LeaderboardPlayer::LeaderboardPlayer(std::optional<std::string> accountID,
                                     std::optional<std::string> playerName,
                                     std::int64_t playerScore)
    : accountID(std::move(accountID)),
      playerName(std::move(playerName)),
      playerScore(playerScore) {}

std::string LeaderboardPlayer::FullClassName() const {
    return std::string(fullName);
}

void LeaderboardPlayer::WriteFields(FieldWriter& writer) const {
    writer.Write("accountID", accountID);
    writer.Write("playerName", playerName);
    writer.Write("playerScore", playerScore);
}

void LeaderboardPlayer::ReadFields(const FieldReader& reader) {
    reader.Read("accountID", accountID);
    reader.Read("playerName", playerName);
    reader.Read("playerScore", playerScore);
}

}  // namespace zel
