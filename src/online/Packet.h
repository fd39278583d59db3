#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "online/Message.h"
#include "online/Model.h"

namespace zel {

class ModelConverter;

// The envelope every message travels in: its message text plus a checksum over that text.
// Decoding never checks the checksum; receivers call IsCheckSumValid themselves.
class Packet : public Model {
  public:
    static constexpr std::string_view fullName = "com.orvo.game.common.webserver.zel.Packet";

    std::optional<std::string> messageData;
    std::optional<std::string> checkSum;

    explicit Packet(const Message& message);

    // The packet text: the packet JSON, compressed, base64-encoded and quoted.
    std::string ToData() const;

    // Null for a text holding JSON null; throws on anything malformed.
    static std::unique_ptr<Packet> FromData(const std::string& packetData);

    // Decodes the payload; null when it holds JSON null, throws when malformed.
    std::unique_ptr<Message> GetMessage() const;
    // The same, throwing Encoder::TooLarge when the message's text passes `maxTextBytes`.
    std::unique_ptr<Message> GetMessage(std::size_t maxTextBytes) const;

    // SHA-1 of messageData followed by the MD5 hex of messageData; null without messageData.
    std::optional<std::string> GenerateCheckSum() const;
    bool IsCheckSumValid() const;

    // The packet JSON, uncompressed.
    std::string ToString() const;

    std::string FullClassName() const override;
    void WriteFields(FieldWriter& writer) const override;
    void ReadFields(const FieldReader& reader) override;

    bool operator==(const Packet&) const = default;

  private:
    friend class ModelConverter;
    Packet() = default;
};

}  // namespace zel
