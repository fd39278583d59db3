#include "online/SocketIoHandshake.h"

#include <nlohmann/json.hpp>

namespace zel {

namespace {

template <typename T>
void ReadUnsigned(const nlohmann::json& object, const char* key, T& target) {
    auto it = object.find(key);
    if (it != object.end() && it->is_number_unsigned()) {
        target = T(it->get<std::uint64_t>());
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
    ReadUnsigned(object, "pingInterval", handshake.pingInterval);
    ReadUnsigned(object, "pingTimeout", handshake.pingTimeout);
    ReadUnsigned(object, "maxPayload", handshake.maxPayload);
    return handshake;
}

}  // namespace zel
