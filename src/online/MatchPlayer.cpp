/*
 * Maps a player to and from JSON properties. Both field methods use the same four keys, so a new
 * field needs a line in each.
 */
#include "online/MatchPlayer.h"

namespace zel {

MatchPlayer::MatchPlayer() = default;

// The text arguments are moved into place; gender is a plain enum and is copied.
MatchPlayer::MatchPlayer(std::optional<std::string> socketID, std::optional<std::string> name,
                         std::optional<std::string> avatar, Gender gender)
    : socketID(std::move(socketID)),
      name(std::move(name)),
      avatar(std::move(avatar)),
      gender(gender) {}

std::string MatchPlayer::FullClassName() const {
    return std::string(fullName);
}

void MatchPlayer::WriteFields(FieldWriter& writer) const {
    writer.Write("socketID", socketID);
    writer.Write("name", name);
    writer.Write("avatar", avatar);
    writer.Write("gender", gender);
}

void MatchPlayer::ReadFields(const FieldReader& reader) {
    reader.Read("socketID", socketID);
    reader.Read("name", name);
    reader.Read("avatar", avatar);
    reader.Read("gender", gender);
}

}  // namespace zel
