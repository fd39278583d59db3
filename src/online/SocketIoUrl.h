#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zel {

// A match server address split into what the WebSocket connection needs. "http" and "https"
// stand for "ws" and "wss"; the path names the Socket.IO namespace.
struct SocketIoUrl {
    bool secure = false;
    std::string host;  // without the brackets of an IPv6 literal
    std::string port;
    std::string nsp = "/";
    std::string query;  // extra query parameters for the handshake, without "?"

    // Nothing for an address without a known scheme or host, or with a bad port.
    static std::optional<SocketIoUrl> Parse(std::string_view url);

    // The request target of the WebSocket upgrade.
    std::string HandshakeTarget() const;
    // The Host header: the host, with the port when it is not the scheme's default.
    std::string HostHeader() const;
};

}  // namespace zel
