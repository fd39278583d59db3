#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace zel {

// Settings of one Socket.IO connection.
struct SocketIoClientOptions {
    // Without a namespace connect within this time the client reports "connect_timeout".
    std::chrono::milliseconds connectTimeout{20000};
    // How long closing waits for the WebSocket close handshake before cutting the link.
    std::chrono::milliseconds closeTimeout{2000};
    // Verify the server's certificate chain and host name on wss.
    bool verifyPeer = true;
    // A PEM file of one more trusted CA, besides the system's (for test servers).
    std::string extraCaFile;
};

// A Socket.IO client over one WebSocket (Engine.IO 4, Socket.IO 5, WebSocket transport only).
// Its I/O runs on a thread of its own, and every handler is called there. Reserved events:
// "connect" (namespace joined), "connect_error" (with the reason), "connect_timeout",
// "disconnect" (with the reason); any other name is a server event with its first argument.
class SocketIoClient {
  public:
    using Handler = std::function<void(const std::string& data)>;

    static constexpr const char* connectEvent = "connect";
    static constexpr const char* connectErrorEvent = "connect_error";
    static constexpr const char* connectTimeoutEvent = "connect_timeout";
    static constexpr const char* disconnectEvent = "disconnect";

    explicit SocketIoClient(std::string url, SocketIoClientOptions options = {});
    // Closes like Close().
    ~SocketIoClient();
    SocketIoClient(const SocketIoClient&) = delete;
    SocketIoClient& operator=(const SocketIoClient&) = delete;

    // One handler per event name; a later one replaces the earlier.
    void On(const std::string& event, Handler handler);
    void RemoveAllHandlers();

    // Starts connecting; later calls do nothing. A bad address is reported as "connect_error".
    void Open();
    // Sends an event with one text argument from any thread; queued until the namespace is
    // joined, dropped once the connection is closed.
    void Emit(const std::string& event, const std::string& argument);
    // Leaves the namespace, closes the WebSocket within the close timeout and stops the I/O
    // thread. No handler runs after it returns; from inside a handler it returns at once and
    // no further handler runs.
    void Close();

    // The Engine.IO session id while the connection is up; empty otherwise.
    std::string SessionId() const;
    bool IsConnected() const;

  private:
    class Session;
    std::shared_ptr<Session> session_;
};

}  // namespace zel
