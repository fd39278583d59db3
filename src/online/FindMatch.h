/*
 * Declares the request as a Message whose class name, fields and JSON mapping are its own.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "online/MatchPlayer.h"
#include "online/Message.h"

namespace zel {

// Client request to join or open a match of one game.
class FindMatch : public Message {
  public:
    // Static, so the constructors can pass it to Message before any member of this class exists.
    static constexpr std::string_view fullName =
        "com.orvo.game.common.webserver.zel.multiplayer.FindMatch";

    std::optional<std::string> gameID;
    std::int32_t maxPlayers = 0;
    std::optional<std::string> name;
    std::optional<std::string> avatar;
    MatchPlayer::Gender gender = MatchPlayer::Gender::MALE;

    FindMatch();
    FindMatch(std::optional<std::string> gameID, std::int32_t maxPlayers,
              std::optional<std::string> name, std::optional<std::string> avatar,
              MatchPlayer::Gender gender);

    std::string FullClassName() const override;
    void WriteFields(FieldWriter& writer) const override;
    void ReadFields(const FieldReader& reader) override;

    // Compares the Message part as well, then each field in order, so requests with equal fields
    // can still differ.
    bool operator==(const FindMatch&) const = default;
};

}  // namespace zel
