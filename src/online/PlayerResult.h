#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "online/Message.h"

namespace zel {

// Server answer about a player record: found or named, or refused with a reason.
class PlayerResult : public Message {
  public:
    static constexpr std::string_view fullName =
        "com.orvo.game.common.webserver.zel.leaderboard.PlayerResult";

    bool success = false;
    std::optional<std::string> playerName;
    std::optional<std::string> reason;

    PlayerResult();
    PlayerResult(bool success, std::optional<std::string> playerName,
                 std::optional<std::string> reason);

    std::string FullClassName() const override;
    void WriteFields(FieldWriter& writer) const override;
    void ReadFields(const FieldReader& reader) override;

    bool operator==(const PlayerResult&) const = default;
};

}  // namespace zel
