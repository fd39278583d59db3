#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "online/Message.h"

namespace zel {

// Client request to give an account its player name.
class CreatePlayer : public Message {
  public:
    static constexpr std::string_view fullName =
        "com.orvo.game.common.webserver.zel.leaderboard.CreatePlayer";
    // The longest name the server accepts, in characters once trimmed of white space.
    static constexpr int maxPlayerNameCharacters = 24;

    std::optional<std::string> accountID;
    std::optional<std::string> playerName;

    CreatePlayer();
    CreatePlayer(std::optional<std::string> accountID, std::optional<std::string> playerName);

    std::string FullClassName() const override;
    void WriteFields(FieldWriter& writer) const override;
    void ReadFields(const FieldReader& reader) override;

    // The defaulted comparison covers the Message part as well as both texts.
    bool operator==(const CreatePlayer&) const = default;
};

}  // namespace zel
