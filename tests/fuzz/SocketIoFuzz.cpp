// Feeds arbitrary WebSocket text frames through the match client's decoding: the Engine.IO
// packet, the open packet's session settings and the Socket.IO packet inside a message. A
// packet that decodes must encode to text that decodes to the same packet again.
#include <spdlog/spdlog.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "online/SocketIoEnginePacket.h"
#include "online/SocketIoHandshake.h"
#include "online/SocketIoPacket.h"

namespace {

void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

void FollowHandshake(std::string_view payload) {
    if (auto handshake = zel::SocketIoHandshake::Parse(payload)) {
        Require(!handshake->sid.empty());
        // The client arms its dead-link timer with this, in the steady clock's own unit.
        volatile auto deadLinkTicks =
            std::chrono::steady_clock::duration(handshake->DeadLinkAfter()).count();
        (void)deadLinkTicks;
    }
}

void FollowSocketIoPacket(std::string_view payload) {
    auto packet = zel::SocketIoPacket::Parse(payload);
    if (!packet) {
        return;
    }
    packet->EventName();
    packet->FirstArgumentText();
    packet->ErrorText();
    const std::string encoded = packet->Encode();
    auto again = zel::SocketIoPacket::Parse(encoded);
    Require(again.has_value());
    Require(again->type == packet->type && again->nsp == packet->nsp &&
            again->attachments == packet->attachments && again->ackId == packet->ackId);
    Require(again->Encode() == encoded);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        spdlog::set_level(spdlog::level::off);
        return true;
    }();
    (void)quiet;
    const std::string_view frame(reinterpret_cast<const char*>(data), size);
    auto engine = zel::SocketIoEnginePacket::Parse(frame);
    if (!engine) {
        return 0;
    }
    Require(engine->Encode() == frame);
    if (engine->type == zel::SocketIoEnginePacket::Type::Open) {
        FollowHandshake(engine->data);
    } else if (engine->type == zel::SocketIoEnginePacket::Type::Message) {
        FollowSocketIoPacket(engine->data);
    }
    return 0;
}
