/*
 * Maps a match to and from JSON properties. It has no type tag of its own and travels as a field
 * of MatchUpdate.
 */
#include "online/Match.h"

#include <utility>

namespace zel {

Match::Match() {}

Match::Match(std::optional<std::string> gameID, std::int32_t maxPlayers,
             std::optional<std::string> matchID, std::optional<OrderedMap<MatchPlayer>> players)
    : gameID(std::move(gameID)),
      maxPlayers(maxPlayers),
      matchID(std::move(matchID)),
      players(std::move(players)) {}

std::string Match::FullClassName() const {
    return std::string(fullName);
}

// The keys here and in ReadFields must stay identical for a match to survive a round trip.
void Match::WriteFields(FieldWriter& writer) const {
    writer.Write("gameID", gameID);
    writer.Write("maxPlayers", maxPlayers);
    writer.Write("matchID", matchID);
    writer.Write("players", players);
}

void Match::ReadFields(const FieldReader& reader) {
    reader.Read("gameID", gameID);
    reader.Read("maxPlayers", maxPlayers);
    reader.Read("matchID", matchID);
    reader.Read("players", players);
}

}  // namespace zel
