#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "online/Message.h"

namespace zel {

// A free text either side sends, for what fits no other message.
class StringMessage : public Message {
  public:
    static constexpr std::string_view fullName = "com.orvo.game.common.webserver.zel.StringMessage";

    std::optional<std::string> message;

    StringMessage();
    explicit StringMessage(std::optional<std::string> message);

    std::string FullClassName() const override;
    void WriteFields(FieldWriter& writer) const override;
    void ReadFields(const FieldReader& reader) override;

    bool operator==(const StringMessage&) const = default;
};

}  // namespace zel
