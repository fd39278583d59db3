#pragma once

#include <chrono>
#include <cstddef>

// What one client may take from the HTTP server: connections, requests on one connection,
// bytes and time. A client that does not send a whole request in time is dropped, so slow or
// idle clients cost a socket, never a thread.
struct HttpLimits {
    std::size_t maxConnections = 1000;
    std::size_t maxConnectionsPerAddress = 32;
    std::size_t maxRequestsPerConnection = 1000;
    std::size_t maxHeaderBytes = 8 * 1024;
    std::size_t maxBodyBytes = 64 * 1024;  // however the body is framed, chunked too
    // From the first byte of a request until all of it is in.
    std::chrono::milliseconds readTimeout{10'000};
    std::chrono::milliseconds writeTimeout{10'000};
    // A connection with no byte of a request in is closed after this; near maxConnections the
    // longest idle ones are closed at once to make room.
    std::chrono::milliseconds idleTimeout{5'000};
};
