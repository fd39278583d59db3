/*
 * Builds the player request and maps its single field to and from JSON.
 */
#include "online/GetPlayer.h"

#include <utility>

namespace zel {

GetPlayer::GetPlayer() : Message(fullName) {}

GetPlayer::GetPlayer(std::optional<std::string> accountID)
    : Message(fullName), accountID(std::move(accountID)) {}

std::string GetPlayer::FullClassName() const {
    return std::string(fullName);
}

// An empty accountID is written as null, not left out, after Message's own properties.
void GetPlayer::WriteFields(FieldWriter& writer) const {
    Message::WriteFields(writer);
    writer.Write("accountID", accountID);
}

void GetPlayer::ReadFields(const FieldReader& reader) {
    Message::ReadFields(reader);
    reader.Read("accountID", accountID);
}

}  // namespace zel
