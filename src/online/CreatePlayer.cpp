/*
 * Carries the account id and player name to and from the wire, adding them to the fields of
 * Message.
 */
#include "online/CreatePlayer.h"

#include <utility>

namespace zel {

CreatePlayer::CreatePlayer() : Message(fullName) {}

CreatePlayer::CreatePlayer(std::optional<std::string> accountID,
                           std::optional<std::string> playerName)
    : Message(fullName), accountID(std::move(accountID)), playerName(std::move(playerName)) {}

std::string CreatePlayer::FullClassName() const {
    return std::string(fullName);
}

void CreatePlayer::WriteFields(FieldWriter& writer) const {
    // The base fields are written first; ReadFields goes through the same names, so a key changed
    // here must change there too.
    Message::WriteFields(writer);
    writer.Write("accountID", accountID);
    writer.Write("playerName", playerName);
}

void CreatePlayer::ReadFields(const FieldReader& reader) {
    Message::ReadFields(reader);
    reader.Read("accountID", accountID);
    reader.Read("playerName", playerName);
}

}  // namespace zel
