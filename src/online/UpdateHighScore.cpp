/*
 * Carries an account, a game and a score as a Message. Both field methods run the base class's
 * step first and then use the same three keys, so a renamed key must change in both.
 */
#include "online/UpdateHighScore.h"

#include <utility>

namespace zel {

UpdateHighScore::UpdateHighScore() : Message(fullName) {}

UpdateHighScore::UpdateHighScore(std::optional<std::string> accountID,
                                 std::optional<std::string> game, std::int64_t score)
    : Message(fullName), accountID(std::move(accountID)), game(std::move(game)), score(score) {}

std::string UpdateHighScore::FullClassName() const {
    return std::string(fullName);
}

void UpdateHighScore::WriteFields(FieldWriter& writer) const {
    Message::WriteFields(writer);
    writer.Write("accountID", accountID);
    writer.Write("game", game);
    writer.Write("score", score);
}

// The keys match those in WriteFields letter for letter, including the capitals in "accountID".
void UpdateHighScore::ReadFields(const FieldReader& reader) {
    Message::ReadFields(reader);
    reader.Read("accountID", accountID);
    reader.Read("game", game);
    reader.Read("score", score);
}

}  // namespace zel
