/*
 * Builds a player answer and moves it to and from named fields, letting the Message base handle
 * its own part first in both directions; the keys for writing and reading must match, or a round
 * trip loses values.
 */
#include "online/PlayerResult.h"

#include <utility>

namespace zel {

PlayerResult::PlayerResult() : Message(fullName) {}

PlayerResult::PlayerResult(bool success, std::optional<std::string> playerName,
                           std::optional<std::string> reason)
    : Message(fullName),
      success(success),
      playerName(std::move(playerName)),
      reason(std::move(reason)) {}

std::string PlayerResult::FullClassName() const {
    return std::string(fullName);
}

void PlayerResult::WriteFields(FieldWriter& writer) const {
    Message::WriteFields(writer);
    writer.Write("success", success);
    writer.Write("playerName", playerName);
    writer.Write("reason", reason);
}

void PlayerResult::ReadFields(const FieldReader& reader) {
    Message::ReadFields(reader);
    reader.Read("success", success);
    reader.Read("playerName", playerName);
    reader.Read("reason", reason);
}

}  // namespace zel
