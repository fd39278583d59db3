/*
 * Declares a leaderboard request that names itself by a constant and adds an account and a game to
 * Message.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "online/Message.h"

namespace zel {

// Client request for today's board of one game, seen from one account.
class GetLeaderboard : public Message {
  public:
    static constexpr std::string_view fullName =
        "com.orvo.game.common.webserver.zel.leaderboard.GetLeaderboard";

    // Left empty, these are still written, as null, so the properties are present in the JSON
    // either way.
    std::optional<std::string> accountID;
    std::optional<std::string> game;

    GetLeaderboard();
    GetLeaderboard(std::optional<std::string> accountID, std::optional<std::string> game);

    std::string FullClassName() const override;
    void WriteFields(FieldWriter& writer) const override;
    void ReadFields(const FieldReader& reader) override;

    bool operator==(const GetLeaderboard&) const = default;
};

}  // namespace zel
