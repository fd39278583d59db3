#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zel {

// One Socket.IO 5 packet, the payload of an Engine.IO message:
// type digit, binary attachment count, namespace, acknowledgement id, JSON data.
class SocketIoPacket {
  public:
    enum class Type : char {
        Connect = '0',
        Disconnect = '1',
        Event = '2',
        Ack = '3',
        ConnectError = '4',
        BinaryEvent = '5',
        BinaryAck = '6',
    };

    Type type = Type::Event;
    std::string nsp = "/";
    std::size_t attachments = 0;
    std::optional<std::uint64_t> ackId;
    std::optional<nlohmann::json> data;

    static SocketIoPacket Connect(std::string nsp);
    static SocketIoPacket Disconnect(std::string nsp);
    static SocketIoPacket Event(std::string nsp, std::string_view name, std::string_view argument);

    // Nothing for text that is not a well-formed packet, including data of the wrong shape for
    // its type (an event must be an array that opens with its name).
    static std::optional<SocketIoPacket> Parse(std::string_view text);
    std::string Encode() const;

    bool IsEvent() const { return type == Type::Event || type == Type::BinaryEvent; }
    // The event's name; empty for packets that are not events.
    std::string EventName() const;
    // The first argument after the name: a text as it stands, anything else as its JSON, empty
    // when there is none. Further arguments and binary placeholders are ignored.
    std::string FirstArgumentText() const;
    // A connect error's reason: the "message" of its object, or the data as text.
    std::string ErrorText() const;
};

}  // namespace zel
