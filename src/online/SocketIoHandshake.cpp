#include "online/SocketIoHandshake.h"

#include <algorithm>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace zel {

namespace {

// The server's ping settings feed the client's timers; anything beyond an hour is taken as an
// hour, so a hostile or broken open packet cannot overflow the dead-link sum or the timers.
constexpr std::uint64_t kLongestPingMs = 60ull * 60ull * 1000ull;

template <typename T>
void ReadUnsigned(const nlohmann::json& object, const char* key, T& target) {
    auto it = object.find(key);
    if (it != object.end() && it->is_number_unsigned()) {
        target = T(it->get<std::uint64_t>());
    }
}

void ReadPingMs(const nlohmann::json& object, const char* key, std::chrono::milliseconds& target) {
    auto it = object.find(key);
    if (it != object.end() && it->is_number_unsigned()) {
        const std::uint64_t ms = std::min(it->get<std::uint64_t>(), kLongestPingMs);
        target = std::chrono::milliseconds(static_cast<std::chrono::milliseconds::rep>(ms));
    }
}

}  // namespace

std::optional<SocketIoHandshake> SocketIoHandshake::Parse(std::string_view json) {
    auto object = nlohmann::json::parse(json, nullptr, false);
    if (!object.is_object()) {
        return std::nullopt;
    }
    auto sid = object.find("sid");
    if (sid == object.end() || !sid->is_string() || sid->get_ref<const std::string&>().empty()) {
        return std::nullopt;
    }
    SocketIoHandshake handshake;
    handshake.sid = sid->get<std::string>();
    ReadPingMs(object, "pingInterval", handshake.pingInterval);
    ReadPingMs(object, "pingTimeout", handshake.pingTimeout);
    ReadUnsigned(object, "maxPayload", handshake.maxPayload);
    return handshake;
}

}  // namespace zel
