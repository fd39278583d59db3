/*
 * Declares a registered message that owns its match by value. A default-built one reports no
 * success, no updater and no match until its fields are read.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "online/Match.h"
#include "online/Message.h"

namespace zel {

// Server notice of a match's current state and who changed it.
class MatchUpdate : public Message {
  public:
    static constexpr std::string_view fullName =
        "com.orvo.game.common.webserver.zel.multiplayer.MatchUpdate";

    bool success = false;
    std::optional<std::string> updaterSocketID;
    std::optional<Match> match;

    MatchUpdate();
    MatchUpdate(bool success, std::optional<std::string> updaterSocketID,
                std::optional<Match> match);

    std::string FullClassName() const override;
    void WriteFields(FieldWriter& writer) const override;
    void ReadFields(const FieldReader& reader) override;

    // Compares `_class` too, so equal payloads with different tags are unequal.
    bool operator==(const MatchUpdate&) const = default;
};

}  // namespace zel
