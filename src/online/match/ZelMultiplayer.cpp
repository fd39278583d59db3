/*
 * Keeps a registry of match clients by id and connects each to its server through a
 * SocketIoClient. Connect attaches the handlers and opens the socket; once it has joined, the
 * client tells its listeners and emits "findMatch". Incoming "matchUpdate" and "matchAction" texts
 * are checked, decoded and passed to the listeners on the socket's I/O thread. Separate locks
 * guard the registry, the listeners and the socket, and none is held while listeners run or a
 * socket closes. Disconnect detaches the socket first, so events still arriving from it are
 * ignored.
 */
#include "online/match/ZelMultiplayer.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <spdlog/spdlog.h>

#include "host/Engine.h"
#include "host/GameObject.h"
#include "online/Packet.h"
#include "online/match/ZelMultiplayerContainer.h"

host::Ref<ZelMultiplayerContainer> ZelMultiplayer::container;
// Holds a shared reference to each client, so a client stays alive until Destroy removes it, even
// when no caller keeps a pointer.
std::map<std::string, std::shared_ptr<ZelMultiplayer>> ZelMultiplayer::instances;
std::mutex ZelMultiplayer::registryLock;

namespace {

std::string ClassOf(const zel::Message* message) {
    if (!message) {
        return "null";
    }
    // A class name carried by the message itself wins over the name of its C++ type.
    return message->_class.value_or(message->FullClassName());
}

// Decodes a packet text whose checksum holds; null (after the log line) when it does not.
std::unique_ptr<zel::Message> VerifiedMessage(const std::string& data, const char* invalidLine) {
    auto packet = zel::Packet::FromData(data);
    // Text that does not parse and a wrong checksum are treated alike: one warning and null. A
    // valid packet without a message throws instead, and the calling handler logs that as an
    // error.
    if (!packet || !packet->IsCheckSumValid()) {
        spdlog::warn("{}", invalidLine);
        return nullptr;
    }
    auto message = packet->GetMessage();
    if (!message) {
        throw std::runtime_error("the packet holds no message");
    }
    return message;
}

}  // namespace

ZelMultiplayer::ZelMultiplayer(std::string url, std::string id)
    : id_(std::move(id)), mURL(std::move(url)) {}

ZelMultiplayer::~ZelMultiplayer() {
    Disconnect();
}

std::shared_ptr<ZelMultiplayer> ZelMultiplayer::InitZelMultiplayer(host::Engine& engine,
                                                                   const std::string& url,
                                                                   const std::string& id,
                                                                   bool visible) {
    if (!container) {
        CreateContainer(engine, visible);
    }
    std::lock_guard lock(registryLock);
    // The lookup inserts an empty slot for a new id, which is filled just below. For a known id
    // the existing client is returned and the given url is not used.
    auto& client = instances[id];
    if (!client) {
        client = std::shared_ptr<ZelMultiplayer>(new ZelMultiplayer(url, id));
    }
    return client;
}

void ZelMultiplayer::CreateContainer(host::Engine& engine, bool visible) {
    // The host has no hidden or never-saved objects, so `visible` changes nothing here.
    (void)visible;
    auto& object = engine.CreateObject("ZelMultiplayerContainer");
    engine.DontDestroyOnLoad(object);
    container = &object.AddComponent<ZelMultiplayerContainer>();
}

std::shared_ptr<ZelMultiplayer> ZelMultiplayer::Find(const std::string& id) {
    std::lock_guard lock(registryLock);
    auto it = instances.find(id);
    return it == instances.end() ? nullptr : it->second;
}

void ZelMultiplayer::Destroy() {
    std::shared_ptr<ZelMultiplayer> keepAlive;
    {
        std::lock_guard lock(registryLock);
        auto it = instances.find(id_);
        // Another client may have been registered under the same id since this one was destroyed;
        // it must stay.
        if (it == instances.end() || it->second.get() != this) {
            return;
        }
        // The registry may hold the last reference. Taking it over keeps this object alive until
        // the function ends.
        keepAlive = std::move(it->second);
        instances.erase(it);
    }
    // Listeners go first, so events that arrive while the socket closes reach nobody. Both calls
    // run without registryLock, because closing can wait for a handler that needs it.
    RemoveAllListener();
    Disconnect();
}

void ZelMultiplayer::AddListener(Listener* listener) {
    std::lock_guard lock(listenerLock);
    // The pointer is not owned. A listener added twice is called twice, and RemoveListener takes
    // out one entry at a time.
    mListener.push_back(listener);
}

void ZelMultiplayer::RemoveListener(Listener* listener) {
    std::lock_guard lock(listenerLock);
    auto it = std::find(mListener.begin(), mListener.end(), listener);
    if (it != mListener.end()) {
        mListener.erase(it);
    }
}

void ZelMultiplayer::RemoveAllListener() {
    std::lock_guard lock(listenerLock);
    mListener.clear();
}

std::vector<ZelMultiplayer::Listener*> ZelMultiplayer::SnapshotListeners() const {
    std::lock_guard lock(listenerLock);
    // Returns a copy so that a listener can add or remove listeners from its callback without a
    // deadlock or a broken loop. One removed during a round is still called in that round.
    return mListener;
}

std::optional<std::string> ZelMultiplayer::GetSocketID() const {
    std::lock_guard lock(socketLock);
    if (!mSocket) {
        return std::nullopt;
    }
    auto sid = mSocket->SessionId();
    return sid.empty() ? std::nullopt : std::optional<std::string>(std::move(sid));
}

bool ZelMultiplayer::Connect(const zel::FindMatch& findMatch) {
    auto findMatchText = zel::Packet(findMatch).ToData();
    std::shared_ptr<zel::SocketIoClient> socket;
    {
        std::lock_guard lock(socketLock);
        // With a socket already present the new request is not sent. The socket also stays set
        // after a "disconnect" event, so a new connection needs Disconnect first.
        if (mSocket) {
            return true;
        }
        socket = std::make_shared<zel::SocketIoClient>(mURL, socketOptions);
        AttachHandlers(*socket, findMatchText);
        // Stored before Open, since the handlers drop events of a socket that is not the current
        // one.
        mSocket = socket;
    }
    socket->Open();
    return true;
}

void ZelMultiplayer::AttachHandlers(zel::SocketIoClient& socket, const std::string& findMatchText) {
    // The client owns the socket and the socket owns the handlers; a shared_ptr in them would form
    // a cycle that keeps all three alive.
    std::weak_ptr<ZelMultiplayer> weakSelf = weak_from_this();
    // Used only for comparing addresses in IsCurrent, not for access.
    const zel::SocketIoClient* identity = &socket;
    // Every handler does nothing once its socket is no longer this client's socket.
    auto guarded = [weakSelf, identity](auto body) {
        return [weakSelf, identity, body](const std::string& data) {
            // Keeps the client alive during the callback. If this turns out to be the last
            // reference, the destructor runs on the I/O thread, where Close returns without
            // joining.
            auto self = weakSelf.lock();
            if (self && self->IsCurrent(identity)) {
                body(*self, data);
            }
        };
    };
    socket.On(zel::SocketIoClient::connectEvent,
              guarded([findMatchText](ZelMultiplayer& self, const std::string&) {
                  try {
                      self.HandleConnected();
                      std::lock_guard lock(self.socketLock);
                      // Checked again because a listener may have disconnected in OnConnected. If
                      // a listener throws there, the request is not sent.
                      if (self.mSocket) {
                          self.mSocket->Emit("findMatch", findMatchText);
                      }
                  } catch (const std::exception& error) {
                      spdlog::error("{}", error.what());
                  }
              }));
    socket.On(zel::SocketIoClient::connectErrorEvent,
              guarded([](ZelMultiplayer& self, const std::string& data) {
                  spdlog::warn("Connect_Error {}", data);
                  self.HandleConnectError();
                  // Clears the socket so that a later Connect starts a fresh one. The listeners
                  // have been told by then.
                  self.Disconnect();
              }));
    socket.On(zel::SocketIoClient::connectTimeoutEvent,
              guarded([](ZelMultiplayer& self, const std::string& data) {
                  spdlog::warn("Connect_Timeout {}", data);
                  self.HandleConnectError();
                  self.Disconnect();
              }));
    socket.On(zel::SocketIoClient::disconnectEvent,
              guarded([](ZelMultiplayer& self, const std::string&) { self.HandleDisconnected(); }));
    socket.On("matchUpdate", guarded([](ZelMultiplayer& self, const std::string& data) {
                  self.HandleMatchUpdate(data);
              }));
    socket.On("matchAction", guarded([](ZelMultiplayer& self, const std::string& data) {
                  self.HandleMatchAction(data);
              }));
}

bool ZelMultiplayer::IsCurrent(const zel::SocketIoClient* socket) const {
    std::lock_guard lock(socketLock);
    return mSocket.get() == socket;
}

void ZelMultiplayer::MatchAction(const zel::Message& message) {
    std::lock_guard lock(socketLock);
    if (mSocket) {
        // Emit only posts work to the strand, so holding the lock here does not wait for the
        // network. Without a socket the action is dropped.
        mSocket->Emit("matchAction", zel::Packet(message).ToData());
    }
}

void ZelMultiplayer::Disconnect() {
    std::shared_ptr<zel::SocketIoClient> socket;
    {
        std::lock_guard lock(socketLock);
        // Taking the socket out makes IsCurrent false for it, and of several concurrent callers
        // only one gets to close it.
        socket = std::exchange(mSocket, nullptr);
    }
    if (!socket) {
        return;
    }
    // Outside the lock: closing waits for the I/O thread, whose handlers take the lock.
    socket->Close();
    socket->RemoveAllHandlers();
}

void ZelMultiplayer::HandleConnected() {
    for (auto* listener : SnapshotListeners()) {
        listener->OnConnected();
    }
}

void ZelMultiplayer::HandleDisconnected() {
    for (auto* listener : SnapshotListeners()) {
        listener->OnDisconnected();
    }
}

void ZelMultiplayer::HandleConnectError() {
    for (auto* listener : SnapshotListeners()) {
        listener->OnConnectError();
    }
}

void ZelMultiplayer::HandleMatchUpdate(const std::string& data) {
    if (data.empty()) {
        return;
    }
    try {
        auto message = VerifiedMessage(data, "Invalid matchUpdate");
        if (!message) {
            return;
        }
        // Only MatchUpdate and types derived from it are passed on; others are logged by class
        // name and dropped.
        auto* update = dynamic_cast<const zel::MatchUpdate*>(message.get());
        if (!update) {
            spdlog::warn("Unknown matchUpdate type : {}", ClassOf(message.get()));
            return;
        }
        for (auto* listener : SnapshotListeners()) {
            // The message is destroyed when this function returns, so a listener that needs the
            // data later must copy it. An exception from one listener ends the round for those
            // after it.
            listener->OnMatchUpdate(*update);
        }
    } catch (const std::exception& error) {
        spdlog::error("{}", error.what());
    }
}

void ZelMultiplayer::HandleMatchAction(const std::string& data) {
    if (data.empty()) {
        return;
    }
    try {
        auto message = VerifiedMessage(data, "Invalid matchAction");
        if (!message) {
            return;
        }
        // Unlike match updates, actions are passed on whatever their message type, and telling
        // them apart is left to the listeners.
        for (auto* listener : SnapshotListeners()) {
            listener->OnMatchAction(*message);
        }
    } catch (const std::exception& error) {
        spdlog::error("{}", error.what());
    }
}
