#include "online/PacketHead.h"

#include <stdexcept>

#include "online/Encoder.h"
#include "online/Packet.h"
#include "online/StringMessage.h"

namespace zel {
namespace {

// A text as it stands inside a JSON string, written by the same writer as everything else.
std::string Escaped(std::string_view text) {
    std::string quoted = Encoder::jsonEncode(std::string(text));
    return quoted.substr(1, quoted.size() - 2);
}

uLong AdlerOf(std::string_view text) {
    return adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(text.data()),
                   static_cast<uInt>(text.size()));
}

void Append(Bytes& to, const Bytes& bytes) {
    to.insert(to.end(), bytes.begin(), bytes.end());
}

// The packet JSON around its two texts, taken from the packet writer itself.
struct PacketFrame {
    std::string start;
    std::string between;
    std::string end;
};

PacketFrame FrameOfPackets() {
    Packet packet{StringMessage("")};
    packet.messageData.emplace(1, '@');
    packet.checkSum.emplace(1, '#');
    const std::string json = packet.ToString();
    const std::size_t data = json.find('@');
    const std::size_t check = json.find('#');
    if (data == std::string::npos || check == std::string::npos || check < data) {
        throw std::logic_error("the packet JSON has an unexpected form");
    }
    return {json.substr(0, data), json.substr(data + 1, check - data - 1), json.substr(check + 1)};
}

}  // namespace

PacketHead::PacketHead(std::string messageHead)
    : messageHead_(std::move(messageHead)), message_(Start(messageHead_)) {
    SplitBase64(message_.bytes, dataHead_, messageLeft_);
    dataHead_.insert(dataHead_.begin(), '"');
    md5_ = std::make_unique<HeadDigest>("MD5", dataHead_);
    sha1_ = std::make_unique<HeadDigest>("SHA1", dataHead_);
    static const PacketFrame frame = FrameOfPackets();
    packet_ = Start(frame.start + Escaped(dataHead_));
    SplitBase64(packet_.bytes, textHead_, packetLeft_);
    textHead_.insert(textHead_.begin(), '"');
    packetBetween_ = frame.between;
    packetEnd_ = frame.end;
}

std::string PacketHead::ToData(std::string_view messageTail) const {
    Bytes messageRest = messageLeft_;
    Append(messageRest, Finish(message_, messageTail));
    const std::string dataTail = Encoder::base64Encode(messageRest) + '"';
    // As Packet::GenerateCheckSum: SHA-1 of the message text and the MD5 hex of it.
    const std::string checkSum = sha1_->Of(dataTail + md5_->Of(dataTail));

    const std::string packetTail =
        Escaped(dataTail) + packetBetween_ + Escaped(checkSum) + packetEnd_;
    Bytes packetRest = packetLeft_;
    Append(packetRest, Finish(packet_, packetTail));
    std::string text;
    text.reserve(textHead_.size() + packetRest.size() * 4 / 3 + 8);
    text.append(textHead_).append(Encoder::base64Encode(packetRest)).push_back('"');
    return text;
}

PacketHead::Joined PacketHead::Start(std::string_view text) {
    static const Bytes header = [] {
        auto empty = Encoder::compress(std::string());
        if (!empty || empty->size() < 2) {
            throw std::runtime_error("zlib: cannot make a header");
        }
        return Bytes(empty->begin(), empty->begin() + 2);
    }();
    Joined joined;
    joined.bytes = header;
    Append(joined.bytes, Encoder::compressPart(text, false));
    joined.adler = AdlerOf(text);
    return joined;
}

// The tail's blocks, then the Adler-32 of head and tail as zlib's trailer (big-endian).
Bytes PacketHead::Finish(const Joined& head, std::string_view tail) {
    Bytes bytes = Encoder::compressPart(tail, true);
    const uLong adler =
        adler32_combine(head.adler, AdlerOf(tail), static_cast<z_off_t>(tail.size()));
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<std::uint8_t>(adler >> shift));
    }
    return bytes;
}

void PacketHead::SplitBase64(const Bytes& bytes, std::string& encoded, Bytes& left) {
    const std::size_t whole = bytes.size() / 3 * 3;
    encoded = Encoder::base64Encode(Bytes(bytes.begin(), bytes.begin() + whole));
    left.assign(bytes.begin() + whole, bytes.end());
}

}  // namespace zel
