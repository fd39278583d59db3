/*
 * Turns a frame into a type digit plus payload and back; the enum values are the digit characters
 * themselves, so a cast converts either way.
 */
#include "online/SocketIoEnginePacket.h"

namespace zel {

std::optional<SocketIoEnginePacket> SocketIoEnginePacket::Parse(std::string_view frame) {
    if (frame.empty() || frame.front() < '0' || frame.front() > '6') {
        return std::nullopt;
    }
    return SocketIoEnginePacket{static_cast<Type>(frame.front()), std::string(frame.substr(1))};
}

std::string SocketIoEnginePacket::Encode() const {
    std::string frame(1, static_cast<char>(type));
    frame += data;
    return frame;
}

}  // namespace zel
