#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zel {

// One Engine.IO 4 packet as it travels in a WebSocket text frame: a type digit and its payload.
class SocketIoEnginePacket {
  public:
    enum class Type : char {
        Open = '0',
        Close = '1',
        Ping = '2',
        Pong = '3',
        Message = '4',
        Upgrade = '5',
        Noop = '6',
    };

    Type type = Type::Noop;
    std::string data;

    // Nothing for an empty frame or an unknown type digit.
    static std::optional<SocketIoEnginePacket> Parse(std::string_view frame);
    std::string Encode() const;
};

}  // namespace zel
