#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/Object.h"
#include "host/fwd.h"
#include "online/FindMatch.h"
#include "online/MatchUpdate.h"
#include "online/Message.h"
#include "online/match/SocketIoClient.h"

class ZelMultiplayerContainer;

// The real-time match client: connects to a match server over Socket.IO, asks for a match as
// soon as it is connected and relays match updates and match actions to its listeners.
// Listeners are called on the socket's I/O thread; they hand game work to the main thread.
class ZelMultiplayer : public std::enable_shared_from_this<ZelMultiplayer> {
  public:
    // What a game learns from the client, called off the main thread.
    class Listener {
      public:
        virtual ~Listener() = default;
        virtual void OnConnected() = 0;
        virtual void OnDisconnected() = 0;
        virtual void OnConnectError() = 0;
        virtual void OnMatchUpdate(const zel::MatchUpdate& matchUpdate) = 0;
        virtual void OnMatchAction(const zel::Message& message) = 0;
    };

    // The hidden object's component; created by the first InitZelMultiplayer of an engine.
    static host::Ref<ZelMultiplayerContainer> container;
    // Every live client by identifier; main thread only.
    static std::map<std::string, std::shared_ptr<ZelMultiplayer>> instances;

    // The client registered under `id`, created with `url` when there is none; an existing
    // client keeps the address it was made with.
    static std::shared_ptr<ZelMultiplayer> InitZelMultiplayer(host::Engine& engine,
                                                              const std::string& url,
                                                              const std::string& id, bool visible);
    // The client registered under `id`, if any.
    static std::shared_ptr<ZelMultiplayer> Find(const std::string& id);

    ~ZelMultiplayer();
    ZelMultiplayer(const ZelMultiplayer&) = delete;
    ZelMultiplayer& operator=(const ZelMultiplayer&) = delete;

    const std::string& id() const { return id_; }
    const std::string& url() const { return mURL; }

    // Unregisters this client, drops its listeners and disconnects; nothing is called after.
    void Destroy();

    // A listener removed while a notification is under way may still receive that one.
    void AddListener(Listener* listener);
    void RemoveListener(Listener* listener);
    void RemoveAllListener();

    // The Engine.IO session id, which the match server uses as the player's socket id.
    std::optional<std::string> GetSocketID() const;
    // Connects and sends `findMatch` once connected; while a socket exists it sends nothing.
    bool Connect(const zel::FindMatch& findMatch);
    void MatchAction(const zel::Message& message);
    void Disconnect();

    // Entry points of the events, for the socket's handlers and the container.
    void HandleConnected();
    void HandleDisconnected();
    void HandleConnectError();
    void HandleMatchUpdate(const std::string& data);
    void HandleMatchAction(const std::string& data);

    // Connection settings of the sockets this client makes (timeouts, extra CA file).
    zel::SocketIoClientOptions socketOptions;

  private:
    ZelMultiplayer(std::string url, std::string id);

    static void CreateContainer(host::Engine& engine, bool visible);
    void AttachHandlers(zel::SocketIoClient& socket, const std::string& findMatchText);
    // Runs `handler` only while `socket` is still this client's socket.
    bool IsCurrent(const zel::SocketIoClient* socket) const;
    std::vector<Listener*> SnapshotListeners() const;

    static std::mutex registryLock;

    const std::string id_;
    std::string mURL;
    mutable std::mutex listenerLock;
    std::vector<Listener*> mListener;
    mutable std::mutex socketLock;
    std::shared_ptr<zel::SocketIoClient> mSocket;
};
