/*
 * Converts Socket.IO text to packets and back. Parse reads left to right with one shared position:
 * type digit, attachment count, namespace, acknowledgement id, then the rest as JSON, and at the
 * end checks the data against the type. Encode writes the same parts in the same order without
 * that check. The text getters test the shape again, because the public fields can be filled
 * without Parse.
 */
#include "online/SocketIoPacket.h"

#include <charconv>
#include <utility>

namespace zel {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads a run of digits at `pos`; nothing when there is none or it overflows.
std::optional<std::uint64_t> ReadNumber(std::string_view text, std::size_t& pos) {
    std::size_t end = pos;
    while (end < text.size() && IsDigit(text[end])) {
        ++end;
    }
    std::uint64_t value = 0;
    auto [ptr, error] = std::from_chars(text.data() + pos, text.data() + end, value);
    // An empty run, or a value above 64 bits, leaves `pos` where it was, so the caller sees no
    // progress on failure.
    if (end == pos || error != std::errc{} || ptr != text.data() + end) {
        return std::nullopt;
    }
    pos = end;
    return value;
}

bool HasBinaryAttachments(SocketIoPacket::Type type) {
    return type == SocketIoPacket::Type::BinaryEvent || type == SocketIoPacket::Type::BinaryAck;
}

// Connect takes an object or nothing, Disconnect nothing, an event an array opening with its name,
// an acknowledgement any array, even an empty one. The final false covers a type value outside the
// enumeration.
bool DataFitsType(const SocketIoPacket& packet) {
    const auto& data = packet.data;
    switch (packet.type) {
        case SocketIoPacket::Type::Connect:
            return !data || data->is_object();
        case SocketIoPacket::Type::Disconnect:
            return !data;
        case SocketIoPacket::Type::ConnectError:
            return !data || data->is_object() || data->is_string();
        case SocketIoPacket::Type::Event:
        case SocketIoPacket::Type::BinaryEvent:
            return data && data->is_array() && !data->empty() && data->front().is_string();
        case SocketIoPacket::Type::Ack:
        case SocketIoPacket::Type::BinaryAck:
            return data && data->is_array();
    }
    return false;
}

}  // namespace

SocketIoPacket SocketIoPacket::Connect(std::string nsp) {
    SocketIoPacket packet;
    packet.type = Type::Connect;
    packet.nsp = std::move(nsp);
    return packet;
}

SocketIoPacket SocketIoPacket::Disconnect(std::string nsp) {
    SocketIoPacket packet;
    packet.type = Type::Disconnect;
    packet.nsp = std::move(nsp);
    return packet;
}

SocketIoPacket SocketIoPacket::Event(std::string nsp, std::string_view name,
                                     std::string_view argument) {
    SocketIoPacket packet;
    packet.type = Type::Event;
    packet.nsp = std::move(nsp);
    // The argument becomes a JSON string even when it holds JSON itself, so {"a":1} is sent quoted
    // and escaped.
    packet.data = nlohmann::json::array({name, argument});
    return packet;
}

std::optional<SocketIoPacket> SocketIoPacket::Parse(std::string_view text) {
    // This range check is what lets the cast below land on a declared Type.
    if (text.empty() || text.front() < '0' || text.front() > '6') {
        return std::nullopt;
    }
    SocketIoPacket packet;
    packet.type = static_cast<Type>(text.front());
    std::size_t pos = 1;
    // Binary types must carry a count and a dash: "51-[…]" gives one attachment, while "5[…]" is
    // refused.
    if (HasBinaryAttachments(packet.type)) {
        auto count = ReadNumber(text, pos);
        if (!count || pos >= text.size() || text[pos] != '-') {
            return std::nullopt;
        }
        packet.attachments = *count;
        ++pos;
    }
    // The namespace runs to the comma or the end of the text. "2/chat,7["m"]" gives "/chat", then
    // id 7, then the array; without a leading slash the default "/" stays.
    if (pos < text.size() && text[pos] == '/') {
        auto comma = text.find(',', pos);
        auto end = comma == std::string_view::npos ? text.size() : comma;
        packet.nsp = std::string(text.substr(pos, end - pos));
        pos = comma == std::string_view::npos ? end : comma + 1;
    }
    if (pos < text.size() && IsDigit(text[pos])) {
        packet.ackId = ReadNumber(text, pos);
        if (!packet.ackId) {
            return std::nullopt;
        }
    }
    if (pos < text.size()) {
        // With exceptions turned off, bad JSON or text trailing after it comes back as a discarded
        // value instead of a throw.
        auto json = nlohmann::json::parse(text.substr(pos), nullptr, false);
        if (json.is_discarded()) {
            return std::nullopt;
        }
        packet.data = std::move(json);
    }
    if (!DataFitsType(packet)) {
        return std::nullopt;
    }
    return packet;
}

std::string SocketIoPacket::Encode() const {
    std::string text(1, static_cast<char>(type));
    if (HasBinaryAttachments(type)) {
        text += std::to_string(attachments) + "-";
    }
    // The root namespace is left out, since Parse falls back to "/" when none is written.
    if (!nsp.empty() && nsp != "/") {
        text += nsp + ",";
    }
    if (ackId) {
        text += std::to_string(*ackId);
    }
    if (data) {
        // Compact output that keeps UTF-8 as it is; invalid bytes are replaced, where the default
        // handler would throw.
        text += data->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return text;
}

std::string SocketIoPacket::EventName() const {
    if (!IsEvent() || !data || !data->is_array() || data->empty() || !data->front().is_string()) {
        return {};
    }
    return data->front().get<std::string>();
}

std::string SocketIoPacket::FirstArgumentText() const {
    if (!IsEvent() || !data || !data->is_array() || data->size() < 2) {
        return {};
    }
    const auto& argument = (*data)[1];
    if (argument.is_string()) {
        return argument.get<std::string>();
    }
    return argument.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string SocketIoPacket::ErrorText() const {
    if (!data) {
        return {};
    }
    if (data->is_string()) {
        return data->get<std::string>();
    }
    // Looking up a key in a value that is not an object yields end(), so arrays and numbers fall
    // through to the dump.
    auto message = data->find("message");
    if (message != data->end() && message->is_string()) {
        return message->get<std::string>();
    }
    return data->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace zel
