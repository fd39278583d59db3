/*
 * Checks how a server address splits into its TLS flag, host, port, namespace, handshake target
 * and Host header, and which texts Parse turns down.
 */
#include "online/SocketIoUrl.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

TEST(SocketIoUrlTest, SplitsServerAddresses) {
    struct Case {
        const char* url;
        bool secure;
        const char* host;
        const char* port;
        const char* nsp;
        const char* target;
        const char* hostHeader;
    } cases[] = {
        {"ws://127.0.0.1:3000", false, "127.0.0.1", "3000", "/",
         "/socket.io/?EIO=4&transport=websocket", "127.0.0.1:3000"},
        {"https://match.example.org", true, "match.example.org", "443", "/",
         "/socket.io/?EIO=4&transport=websocket", "match.example.org"},
        {"WSS://h:443/", true, "h", "443", "/", "/socket.io/?EIO=4&transport=websocket", "h"},
        {"http://h/lobby/?token=a%20b#x", false, "h", "80", "/lobby",
         "/socket.io/?EIO=4&transport=websocket&token=a%20b", "h"},
        {"ws://[::1]:8080/game", false, "::1", "8080", "/game",
         "/socket.io/?EIO=4&transport=websocket", "[::1]:8080"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto url = SocketIoUrl::Parse(c.url);
        ASSERT_TRUE(url);
        EXPECT_EQ(url->secure, c.secure);
        EXPECT_EQ(url->host, c.host);
        EXPECT_EQ(url->port, c.port);
        EXPECT_EQ(url->nsp, c.nsp);
        EXPECT_EQ(url->HandshakeTarget(), c.target);
        EXPECT_EQ(url->HostHeader(), c.hostHeader);
    }
}

TEST(SocketIoUrlTest, RejectsWhatCannotBeConnectedTo) {
    // Parse reports a refusal with an empty result, not an exception. Ports 0 and 70000 lie
    // outside 1 to 65535.
    for (const char* bad :
         {"", "localhost:3000", "ftp://h", "ws://", "ws://:80", "ws://h:0", "ws://h:70000",
          "ws://h:8o", "ws://[::1", "ws://h/a b", "ws://h/?a=1\r\nX-Evil: 1"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(SocketIoUrl::Parse(bad));
    }
}

}  // namespace
}  // namespace zel
