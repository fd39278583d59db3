/*
 * Builds the match request and moves its fields to and from JSON, leaving the inherited ones to
 * Message.
 */
#include "online/FindMatch.h"

#include <utility>

namespace zel {

FindMatch::FindMatch() : Message(fullName) {}

FindMatch::FindMatch(std::optional<std::string> gameID, std::int32_t maxPlayers,
                     std::optional<std::string> name, std::optional<std::string> avatar,
                     MatchPlayer::Gender gender)
    : Message(fullName),
      gameID(std::move(gameID)),
      maxPlayers(maxPlayers),
      name(std::move(name)),
      avatar(std::move(avatar)),
      gender(gender) {}

std::string FindMatch::FullClassName() const {
    return std::string(fullName);
}

// Properties are appended in call order, so Message's come first.
void FindMatch::WriteFields(FieldWriter& writer) const {
    Message::WriteFields(writer);
    writer.Write("gameID", gameID);
    writer.Write("maxPlayers", maxPlayers);
    writer.Write("name", name);
    writer.Write("avatar", avatar);
    writer.Write("gender", gender);
}

// Lookup is by name, so property order doesn't matter. A missing property keeps the field's value;
// null empties an optional such as gameID but makes maxPlayers throw.
void FindMatch::ReadFields(const FieldReader& reader) {
    Message::ReadFields(reader);
    reader.Read("gameID", gameID);
    reader.Read("maxPlayers", maxPlayers);
    reader.Read("name", name);
    reader.Read("avatar", avatar);
    reader.Read("gender", gender);
}

}  // namespace zel
