/*
 * Declares a player request that adds one account to what Message carries.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "online/Message.h"

namespace zel {

// Client request for the player record of one account.
class GetPlayer : public Message {
  public:
    static constexpr std::string_view fullName =
        "com.orvo.game.common.webserver.zel.leaderboard.GetPlayer";

    std::optional<std::string> accountID;

    GetPlayer();
    // Explicit, so an optional string isn't silently turned into a request where a GetPlayer is
    // expected.
    explicit GetPlayer(std::optional<std::string> accountID);

    std::string FullClassName() const override;
    void WriteFields(FieldWriter& writer) const override;
    void ReadFields(const FieldReader& reader) override;

    bool operator==(const GetPlayer&) const = default;
};

}  // namespace zel
