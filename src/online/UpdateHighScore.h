/*
 * Declares the score submission message, whose class name, fields and field methods build on
 * Message.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "online/Message.h"

namespace zel {

// Client submission of an account's score on one game's board.
class UpdateHighScore : public Message {
  public:
    // Both constructors hand this name to Message and FullClassName returns it, so the two agree.
    static constexpr std::string_view fullName =
        "com.orvo.game.common.webserver.zel.leaderboard.UpdateHighScore";

    // Either text may be absent, which differs from an empty one, while the score has no absent
    // state and starts at 0.
    std::optional<std::string> accountID;
    std::optional<std::string> game;
    std::int64_t score = 0;

    UpdateHighScore();
    UpdateHighScore(std::optional<std::string> accountID, std::optional<std::string> game,
                    std::int64_t score);

    std::string FullClassName() const override;
    void WriteFields(FieldWriter& writer) const override;
    void ReadFields(const FieldReader& reader) override;

    bool operator==(const UpdateHighScore&) const = default;
};

}  // namespace zel
