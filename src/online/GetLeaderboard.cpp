/*
 * Builds the leaderboard request and maps its two fields to and from JSON after those of Message.
 */
#include "online/GetLeaderboard.h"

#include <utility>

namespace zel {

GetLeaderboard::GetLeaderboard() : Message(fullName) {}

GetLeaderboard::GetLeaderboard(std::optional<std::string> accountID,
                               std::optional<std::string> game)
    : Message(fullName), accountID(std::move(accountID)), game(std::move(game)) {}

std::string GetLeaderboard::FullClassName() const {
    return std::string(fullName);
}

void GetLeaderboard::WriteFields(FieldWriter& writer) const {
    Message::WriteFields(writer);
    writer.Write("accountID", accountID);
    writer.Write("game", game);
}

// Both fields are optional: null empties them, while a missing property leaves them as they were.
void GetLeaderboard::ReadFields(const FieldReader& reader) {
    Message::ReadFields(reader);
    reader.Read("accountID", accountID);
    reader.Read("game", game);
}

}  // namespace zel
