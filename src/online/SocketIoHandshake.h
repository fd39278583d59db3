#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zel {

// What the server's Engine.IO open packet tells the client about the session it opened.
struct SocketIoHandshake {
    std::string sid;
    std::chrono::milliseconds pingInterval{25000};
    std::chrono::milliseconds pingTimeout{20000};
    std::size_t maxPayload = 1000000;

    // Nothing when the payload is not a JSON object with a text "sid"; missing timings keep the
    // server defaults.
    static std::optional<SocketIoHandshake> Parse(std::string_view json);

    // Silence longer than this means the peer is gone: the server pings every interval and
    // allows the timeout for the answer.
    std::chrono::milliseconds DeadLinkAfter() const { return pingInterval + pingTimeout; }
};

}  // namespace zel
