#include "online/Packet.h"

#include "online/Encoder.h"

namespace zel {

// GenerateCheckSum() reads messageData, so that member must be initialised first, which its
// declaration order decides.
Packet::Packet(const Message& message)
    : messageData(message.ToData()), checkSum(GenerateCheckSum()) {}

std::string Packet::ToData() const {
    return Encoder::jsonEncode(Encoder::compress(ToString()));
}

std::unique_ptr<Packet> Packet::FromData(const std::string& packetData) {
    auto compressed = Encoder::jsonDecode<Bytes>(packetData);
    if (!compressed) {
        return nullptr;
    }
    return Encoder::jsonDecode<Packet>(Encoder::decompress(*compressed));
}

std::unique_ptr<Message> Packet::GetMessage() const {
    return GetMessage(Encoder::maxInflatedBytes);
}

std::unique_ptr<Message> Packet::GetMessage(std::size_t maxTextBytes) const {
    if (!messageData) {
        return nullptr;
    }
    return Message::FromData(*messageData, maxTextBytes);
}

std::optional<std::string> Packet::GenerateCheckSum() const {
    if (!messageData) {
        return std::nullopt;
    }
    // The digest is sha1 over the text followed by its md5.
    std::string inner = Encoder::md5(*messageData);
    return Encoder::sha1(*messageData + inner);
}

bool Packet::IsCheckSumValid() const {
    // Without the has_value() test, a packet missing both fields would compare null with null and
    // pass.
    return checkSum.has_value() && checkSum == GenerateCheckSum();
}

std::string Packet::ToString() const {
    return Encoder::jsonEncode(*this);
}

std::string Packet::FullClassName() const {
    return std::string(fullName);
}

void Packet::WriteFields(FieldWriter& writer) const {
    writer.Write("messageData", messageData);
    writer.Write("checkSum", checkSum);
}

void Packet::ReadFields(const FieldReader& reader) {
    reader.Read("messageData", messageData);
    reader.Read("checkSum", checkSum);
}

}  // namespace zel
