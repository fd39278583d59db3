#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "online/MatchPlayer.h"
#include "online/Model.h"
#include "online/OrderedMap.h"

namespace zel {

// A match and its players keyed by socket id, in joining order: the first is the host.
class Match : public Model {
  public:
    static constexpr std::string_view fullName =
        "com.orvo.game.common.webserver.zel.multiplayer.Match";

    std::optional<std::string> gameID;
    std::int32_t maxPlayers = 0;
    std::optional<std::string> matchID;
    std::optional<OrderedMap<MatchPlayer>> players;

    Match();
    Match(std::optional<std::string> gameID, std::int32_t maxPlayers,
          std::optional<std::string> matchID, std::optional<OrderedMap<MatchPlayer>> players);

    std::string FullClassName() const override;
    void WriteFields(FieldWriter& writer) const override;
    void ReadFields(const FieldReader& reader) override;

    bool operator==(const Match&) const = default;
};

}  // namespace zel
