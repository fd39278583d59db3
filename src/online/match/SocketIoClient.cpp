// The only translation unit that includes Boost.Beast: it is heavy to compile.
#include "online/match/SocketIoClient.h"

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include <spdlog/spdlog.h>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "online/SocketIoEnginePacket.h"
#include "online/SocketIoHandshake.h"
#include "online/SocketIoPacket.h"
#include "online/SocketIoUrl.h"

namespace zel {

namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;
using Strand = net::strand<net::io_context::executor_type>;
using Completion = std::function<void(beast::error_code)>;

// A peer that vanishes mid-write must not kill the whole game with SIGPIPE.
void IgnoreSigPipe() {
    static std::once_flag once;
    // The signal disposition belongs to the whole process, so setting it once covers later
    // sessions too. A write to a vanished peer then comes back as an error code, which OnWritten
    // handles.
    std::call_once(once, [] { std::signal(SIGPIPE, SIG_IGN); });
}

bool IsIpLiteral(const std::string& host) {
    beast::error_code ec;
    net::ip::make_address(host, ec);
    return !ec;
}

bool IsReservedEvent(const std::string& name) {
    return name == SocketIoClient::connectEvent || name == SocketIoClient::connectErrorEvent ||
           name == SocketIoClient::connectTimeoutEvent || name == SocketIoClient::disconnectEvent;
}

// The WebSocket under a session, plain or over TLS. Every call is made on the session's strand
// and every completion runs there.
class Link {
  public:
    virtual ~Link() = default;
    // `done` runs once for the whole chain of TCP connect, TLS handshake on wss and WebSocket
    // upgrade: with the first error, or with success after the upgrade.
    virtual void AsyncOpen(const tcp::resolver::results_type& endpoints, const SocketIoUrl& url,
                           Completion done) = 0;
    virtual void AsyncRead(beast::flat_buffer& buffer, Completion done) = 0;
    virtual bool GotText() const = 0;
    // `text` must stay alive until `done` runs.
    virtual void AsyncWrite(const std::string& text, Completion done) = 0;
    virtual void AsyncClose(Completion done) = 0;
    // Closes the TCP socket at once; every pending operation completes with an error.
    virtual void Cut() = 0;
};

// A WebSocket over `NextLayer`: beast::tcp_stream for ws, an SSL stream over it for wss.
template <class NextLayer>
class WebSocketLink final : public Link {
  public:
    // Selects at compile time which constructor exists and whether SecureThenUpgrade contains a
    // TLS step.
    static constexpr bool secure = !std::is_same_v<NextLayer, beast::tcp_stream>;

    WebSocketLink(Strand strand, ssl::context& tls, bool verifyPeer) requires secure
        : ws_(strand, tls),
          verifyPeer_(verifyPeer) {}
    explicit WebSocketLink(Strand strand) requires(!secure) : ws_(strand) {}

    void AsyncOpen(const tcp::resolver::results_type& endpoints, const SocketIoUrl& url,
                   Completion done) override {
        // The lambdas in this class hold a bare `this`. That works because the session's `done`
        // carries a shared_ptr to the session, and the session owns the link.
        beast::get_lowest_layer(ws_).async_connect(
            endpoints, [this, url, done = std::move(done)](beast::error_code ec,
                                                           const tcp::endpoint&) mutable {
                if (ec) {
                    return done(ec);
                }
                SecureThenUpgrade(std::move(url), std::move(done));
            });
    }

    void AsyncRead(beast::flat_buffer& buffer, Completion done) override {
        ws_.async_read(buffer,
                       [done = std::move(done)](beast::error_code ec, std::size_t) { done(ec); });
    }

    bool GotText() const override { return ws_.got_text(); }

    void AsyncWrite(const std::string& text, Completion done) override {
        // Packets here are encoded as text, and the receiving side of this protocol tells packets
        // from attachments by the frame type.
        ws_.text(true);
        ws_.async_write(net::buffer(text),
                        [done = std::move(done)](beast::error_code ec, std::size_t) { done(ec); });
    }

    void AsyncClose(Completion done) override {
        ws_.async_close(websocket::close_code::normal, std::move(done));
    }

    void Cut() override { beast::get_lowest_layer(ws_).close(); }

  private:
    void SecureThenUpgrade(SocketIoUrl url, Completion done) {
        if constexpr (secure) {
            auto& tls = ws_.next_layer();
            // The server name extension carries DNS names only, so an IP address is left out of
            // it.
            if (!IsIpLiteral(url.host)) {
                SSL_set_tlsext_host_name(tls.native_handle(), url.host.c_str());
            }
            // Chain verification alone would accept a valid certificate issued for another host;
            // this callback also compares the certificate with the host in the URL. It is
            // installed before the handshake, which is when it gets called.
            if (verifyPeer_) {
                tls.set_verify_callback(ssl::host_name_verification(url.host));
            }
            tls.async_handshake(
                ssl::stream_base::client,
                [this, url = std::move(url), done = std::move(done)](beast::error_code ec) mutable {
                    if (ec) {
                        return done(ec);
                    }
                    Upgrade(url, std::move(done));
                });
        } else {
            Upgrade(url, std::move(done));
        }
    }

    void Upgrade(const SocketIoUrl& url, Completion done) {
        // The session's own timers bound the opening and closing handshakes; Beast's timeouts
        // stay off, since their timer would outlive a link cut short.
        beast::get_lowest_layer(ws_).expires_never();
        ws_.set_option(websocket::stream_base::decorator([](websocket::request_type& request) {
            request.set(beast::http::field::user_agent, "umbra-socketio");
        }));
        ws_.async_handshake(url.HostHeader(), url.HandshakeTarget(), std::move(done));
    }

    websocket::stream<NextLayer> ws_;
    bool verifyPeer_ = false;
};

using PlainLink = WebSocketLink<beast::tcp_stream>;
using SecureLink = WebSocketLink<beast::ssl_stream<beast::tcp_stream>>;

}  // namespace

// The state of one connection. Everything below "strand only" is touched only on the strand;
// the handler table, the session id and the flags are shared with the caller's threads.
class SocketIoClient::Session : public std::enable_shared_from_this<Session> {
  public:
    // An address that does not parse leaves url_ empty instead of throwing. Start reports it later
    // as "connect_error", so callers have one place to handle failures.
    Session(std::string url, SocketIoClientOptions options)
        : urlText_(std::move(url)),
          options_(std::move(options)),
          url_(SocketIoUrl::Parse(urlText_)),
          strand_(net::make_strand(ioc_)),
          resolver_(strand_),
          connectTimer_(strand_),
          pingTimer_(strand_),
          closeTimer_(strand_) {}

    ~Session() {
        // Reached on the I/O thread itself when the last owner let go from inside a handler.
        if (thread_.joinable()) {
            // A joinable std::thread must not be destroyed, and a thread cannot join itself. On
            // the I/O thread the only way out is therefore to detach; elsewhere the loop is
            // stopped and joined.
            if (thread_.get_id() == std::this_thread::get_id()) {
                thread_.detach();
            } else {
                ioc_.stop();
                thread_.join();
            }
        }
    }

    void On(const std::string& event, Handler handler) {
        std::lock_guard lock(mutex_);
        // Replacing a handler while it runs is possible, because Fire calls a copy of it.
        handlers_[event] = std::move(handler);
    }

    void RemoveAllHandlers() {
        std::lock_guard lock(mutex_);
        handlers_.clear();
    }

    void Open() {
        std::lock_guard lock(lifecycleMutex_);
        // A session opens once. Close sets silenced_ even when nothing was opened, so an Open that
        // follows it does nothing either.
        if (opened_ || silenced_) {
            return;
        }
        opened_ = true;
        IgnoreSigPipe();
        // Posted before the thread starts: io_context::run returns as soon as it has no work, so a
        // thread started first could end before Start was queued.
        Post([](Session& self) { self.Start(); });
        // The thread owns a reference to the session, which keeps it alive while the loop runs
        // even if the client object is already gone.
        thread_ = std::thread([self = shared_from_this()] { self->Run(); });
        ioThread_ = thread_.get_id();
    }

    void Emit(const std::string& event, const std::string& argument) {
        // Both strings are copied into the posted work, and the phase is checked on the strand.
        // Calls from one thread therefore keep their order.
        Post([event, argument](Session& self) { self.QueueEvent(event, argument); });
    }

    void Close() {
        // Set before anything else, so Fire starts no further handler even while the shutdown is
        // still waiting its turn on the strand.
        silenced_ = true;
        // Checked without lifecycleMutex_. Another thread may hold that mutex while it joins this
        // very thread, and waiting for it here would deadlock.
        if (std::this_thread::get_id() == ioThread_.load()) {
            return CloseFromIoThread();
        }
        // Held until the join is over, so a second Close from another thread returns only once the
        // I/O thread has ended, and then finds it no longer joinable.
        std::lock_guard lock(lifecycleMutex_);
        if (!opened_ || !thread_.joinable()) {
            return;
        }
        // A handler can run before Open has stored ioThread_. The check above misses that case,
        // but by the time the mutex is free thread_ is set and gives the answer.
        if (std::this_thread::get_id() == thread_.get_id()) {
            return CloseFromIoThread();
        }
        Post([](Session& self) { self.Shutdown(); });
        WaitForIoThread();
    }

    std::string SessionId() const {
        std::lock_guard lock(mutex_);
        return sessionId_;
    }

    bool IsConnected() const { return connected_; }

  private:
    // Phases only move forward and may skip steps, for example from Connecting to Closing when a
    // connect fails. Closing still reads and writes to finish the close handshake; Closed means
    // the link has been cut.
    enum class Phase { Idle, Connecting, Connected, Closing, Closed };

    void Run() {
        try {
            ioc_.run();
        } catch (const std::exception& error) {
            spdlog::error("Socket.IO I/O thread stopped: {}", error.what());
        }
        // Reached after a normal end and after a caught exception alike, so WaitForIoThread does
        // not sit out its full grace period for a loop that has already stopped.
        std::lock_guard lock(doneMutex_);
        ioDone_ = true;
        doneSignal_.notify_all();
    }

    // Joining here would wait for ourselves; the thread winds down on its own once the close
    // handshake ends or the close timer cuts the link.
    void CloseFromIoThread() {
        Post([](Session& self) { self.Shutdown(); });
    }

    // Work for the strand that does not keep the session alive: a post that never runs (the
    // I/O thread already gone) must not hold the session in a cycle through the io_context.
    template <typename Work>
    void Post(Work work) {
        net::post(strand_, [weak = weak_from_this(), work = std::move(work)] {
            if (auto self = weak.lock()) {
                work(*self);
            }
        });
    }

    void WaitForIoThread() {
        bool finished = true;
        {
            std::unique_lock lock(doneMutex_);
            // One second more than the close timer, so that timer normally cuts the link first.
            // With the default closeTimeout of 2000 ms the wait lasts at most 3 seconds before the
            // loop is stopped by force.
            auto grace = options_.closeTimeout + std::chrono::seconds(1);
            if (!doneSignal_.wait_for(lock, grace, [this] { return ioDone_; })) {
                spdlog::warn("Socket.IO close did not finish in time; stopping the I/O thread");
                ioc_.stop();
                finished = false;
            }
        }
        // After a forced stop this still waits for a handler that is in the middle of running,
        // since stop does not interrupt it.
        thread_.join();
        // Nothing else runs on the strand now: cut what a stopped close left pending and let the
        // aborted completions run, so none of them keeps the session alive.
        ioc_.restart();
        if (!finished) {
            // Called off the strand, which is allowed only because the I/O thread has been joined
            // and poll has not started yet.
            CutLink();
        }
        ioc_.poll();
    }

    // --- strand only ---

    void Start() {
        if (phase_ != Phase::Idle) {
            return;
        }
        phase_ = Phase::Connecting;
        if (!url_) {
            return FailConnecting("invalid address " + urlText_);
        }
        // Building a TLS link can throw, for instance when the extra CA file cannot be loaded. The
        // exception becomes a "connect_error" here instead of ending the I/O loop.
        try {
            link_ = MakeLink();
        } catch (const std::exception& error) {
            return FailConnecting(error.what());
        }
        // This one timer covers name lookup, TCP, TLS, the upgrade, the Engine.IO open packet and
        // the namespace join. OnNamespaceJoined cancels it.
        connectTimer_.expires_after(options_.connectTimeout);
        connectTimer_.async_wait(
            [self = shared_from_this()](beast::error_code ec) { self->OnConnectTimeout(ec); });
        resolver_.async_resolve(
            url_->host, url_->port,
            [self = shared_from_this()](beast::error_code ec, tcp::resolver::results_type results) {
                self->OnResolved(ec, results);
            });
    }

    std::unique_ptr<Link> MakeLink() {
        if (!url_->secure) {
            return std::make_unique<PlainLink>(strand_);
        }
        tls_.set_default_verify_paths();
        // Adds to the system's CAs loaded above and does not replace them.
        if (!options_.extraCaFile.empty()) {
            tls_.load_verify_file(options_.extraCaFile);
        }
        tls_.set_verify_mode(options_.verifyPeer ? ssl::verify_peer : ssl::verify_none);
        return std::make_unique<SecureLink>(strand_, tls_, options_.verifyPeer);
    }

    void OnConnectTimeout(beast::error_code ec) {
        // A cancelled wait arrives with an error. A timer that expired just before the cancel
        // still arrives without one, so the phase has to be checked as well.
        if (ec || phase_ != Phase::Connecting) {
            return;
        }
        spdlog::debug("Socket.IO connect to {} timed out", urlText_);
        Fire(connectTimeoutEvent, "timeout");
        Shutdown();
    }

    void OnResolved(beast::error_code ec, const tcp::resolver::results_type& results) {
        // The lookup may complete after a shutdown has begun; the link must not be opened then.
        if (phase_ != Phase::Connecting) {
            return;
        }
        if (ec) {
            return FailConnecting(ec.message());
        }
        link_->AsyncOpen(results, *url_, [self = shared_from_this()](beast::error_code ec) {
            self->OnLinkOpened(ec);
        });
    }

    void OnLinkOpened(beast::error_code ec) {
        if (phase_ != Phase::Connecting) {
            return;
        }
        if (ec) {
            return FailConnecting(ec.message());
        }
        // From here on the WebSocket can do a close handshake. Before this point Shutdown has
        // nothing to close politely and cuts the link.
        linkUp_ = true;
        ReadNext();
    }

    void ReadNext() {
        link_->AsyncRead(readBuffer_,
                         [self = shared_from_this()](beast::error_code ec) { self->OnRead(ec); });
    }

    void OnRead(beast::error_code ec) {
        if (ec) {
            // While closing, LinkLost ignores the error. The reads end here and the completion of
            // the close handshake or the close timer does the rest.
            return LinkLost(ec.message());
        }
        // The frame is copied out and the buffer emptied before handling, because the next read
        // appends to the same buffer.
        std::string frame = beast::buffers_to_string(readBuffer_.data());
        readBuffer_.consume(readBuffer_.size());
        if (phase_ == Phase::Connecting || phase_ == Phase::Connected) {
            HandleFrame(link_->GotText(), frame);
        }
        // Keep reading while closing: the peer's close frame arrives through the read.
        if (phase_ != Phase::Closed) {
            ReadNext();
        }
    }

    void HandleFrame(bool text, const std::string& frame) {
        if (!text) {
            return HandleAttachment();
        }
        auto packet = SocketIoEnginePacket::Parse(frame);
        if (!packet) {
            spdlog::debug("Socket.IO: ignored unreadable frame");
            return;
        }
        switch (packet->type) {
            case SocketIoEnginePacket::Type::Open:
                return OnEngineOpen(packet->data);
            case SocketIoEnginePacket::Type::Ping:
                // Only the open packet and the server's pings push the deadline back; other
                // traffic does not.
                ArmDeadLinkTimer();
                return Send(SocketIoEnginePacket{SocketIoEnginePacket::Type::Pong, packet->data});
            case SocketIoEnginePacket::Type::Close:
                return LinkLost("transport close");
            case SocketIoEnginePacket::Type::Message:
                return HandleSocketIo(packet->data);
            default:
                return;
        }
    }

    // Binary data is not part of this protocol's use; attachments are counted off and dropped
    // so the packet they belong to can still be delivered.
    void HandleAttachment() {
        if (missingAttachments_ == 0) {
            return;
        }
        // For a packet announcing two attachments, the first binary frame lowers the count to 1
        // and the second to 0, which releases the packet. Binary frames nobody announced are
        // dropped by the check above.
        if (--missingAttachments_ == 0 && heldPacket_) {
            auto packet = std::move(*heldPacket_);
            heldPacket_.reset();
            DeliverEvent(packet);
        }
    }

    void OnEngineOpen(const std::string& data) {
        // A second open packet is ignored, so the session id and the ping timing stay those of the
        // first.
        if (phase_ != Phase::Connecting || handshake_) {
            return;
        }
        handshake_ = SocketIoHandshake::Parse(data);
        if (!handshake_) {
            return FailConnecting("invalid open packet");
        }
        {
            // SessionId can return the id from now on, although IsConnected stays false until the
            // namespace is joined.
            std::lock_guard lock(mutex_);
            sessionId_ = handshake_->sid;
        }
        ArmDeadLinkTimer();
        // Goes straight to the write queue. Emits made by now wait in pendingEmits_, since the
        // server must accept the namespace first.
        SendSocketIo(SocketIoPacket::Connect(url_->nsp));
    }

    void ArmDeadLinkTimer() {
        if (!handshake_) {
            return;
        }
        // Setting a new expiry cancels the earlier wait, whose completion then carries an error
        // and is skipped. Only the latest deadline can therefore report a timeout.
        pingTimer_.expires_after(handshake_->DeadLinkAfter());
        pingTimer_.async_wait([self = shared_from_this()](beast::error_code ec) {
            if (!ec) {
                self->LinkLost("ping timeout");
            }
        });
    }

    void HandleSocketIo(const std::string& text) {
        auto packet = SocketIoPacket::Parse(text);
        if (!packet) {
            spdlog::warn("Socket.IO: ignored malformed packet");
            return;
        }
        // The session joins a single namespace, the one from its URL, and drops packets for
        // others.
        if (packet->nsp != url_->nsp) {
            return;
        }
        if (packet->attachments > 0) {
            // The type switch below is skipped for such a packet: HandleAttachment passes it to
            // DeliverEvent, which checks that it is an event. A new packet with attachments
            // replaces one still waiting.
            heldPacket_ = std::move(packet);
            // Read from heldPacket_, since `packet` has just been moved from.
            missingAttachments_ = heldPacket_->attachments;
            return;
        }
        switch (packet->type) {
            case SocketIoPacket::Type::Connect:
                return OnNamespaceJoined();
            case SocketIoPacket::Type::ConnectError:
                if (phase_ == Phase::Connecting) {
                    FailConnecting(packet->ErrorText());
                }
                return;
            case SocketIoPacket::Type::Disconnect:
                return LinkLost("io server disconnect");
            case SocketIoPacket::Type::Event:
                return DeliverEvent(*packet);
            default:
                return;
        }
    }

    void OnNamespaceJoined() {
        if (phase_ != Phase::Connecting || !handshake_) {
            return;
        }
        phase_ = Phase::Connected;
        connected_ = true;
        connectTimer_.cancel();
        // Waiting emits go out before the handler runs, so they precede whatever the "connect"
        // handler emits. They are stored as finished frames and need no further encoding.
        for (auto& text : std::exchange(pendingEmits_, {})) {
            Send(std::move(text));
        }
        Fire(connectEvent, "");
    }

    void DeliverEvent(const SocketIoPacket& packet) {
        if (phase_ != Phase::Connected || !packet.IsEvent()) {
            return;
        }
        auto name = packet.EventName();
        // A server event named "disconnect" would otherwise run the handler meant for the client's
        // own report about the link.
        if (IsReservedEvent(name)) {
            return;
        }
        Fire(name, packet.FirstArgumentText());
    }

    void QueueEvent(const std::string& event, const std::string& argument) {
        // Without a parsed address there is no namespace to encode for, and the connection is
        // going to fail anyway.
        if (!url_) {
            return;
        }
        auto message = SocketIoPacket::Event(url_->nsp, event, argument).Encode();
        auto frame = SocketIoEnginePacket{SocketIoEnginePacket::Type::Message, message}.Encode();
        // In the Closing and Closed phases neither branch applies and the event is dropped.
        if (phase_ == Phase::Idle || phase_ == Phase::Connecting) {
            pendingEmits_.push_back(std::move(frame));
        } else if (phase_ == Phase::Connected) {
            Send(std::move(frame));
        }
    }

    void SendSocketIo(const SocketIoPacket& packet) {
        Send(SocketIoEnginePacket{SocketIoEnginePacket::Type::Message, packet.Encode()});
    }

    void Send(const SocketIoEnginePacket& packet) { Send(packet.Encode()); }

    void Send(std::string frame) {
        // Beast allows one write at a time, so frames line up here and writing_ tells whether a
        // chain of WriteNext and OnWritten is already draining them.
        writeQueue_.push_back(std::move(frame));
        if (!writing_) {
            WriteNext();
        }
    }

    void WriteNext() {
        if (writeQueue_.empty()) {
            writing_ = false;
            // The close handshake starts only once the queue is empty, which lets the namespace
            // disconnect packet and frames queued before it leave first.
            if (phase_ == Phase::Closing) {
                StartCloseHandshake();
            }
            return;
        }
        writing_ = true;
        // The frame stays at the front until OnWritten pops it, as AsyncWrite needs the text
        // alive. Appending to a deque does not move its elements, so Send may queue more
        // meanwhile.
        link_->AsyncWrite(writeQueue_.front(), [self = shared_from_this()](beast::error_code ec) {
            self->OnWritten(ec);
        });
    }

    void OnWritten(beast::error_code ec) {
        writeQueue_.pop_front();
        if (ec) {
            writeQueue_.clear();
            writing_ = false;
            // A failed write during closing means the handshake cannot be completed, so the link
            // is cut without waiting for the close timer.
            return phase_ == Phase::Closing ? CutLink() : LinkLost(ec.message());
        }
        WriteNext();
    }

    void FailConnecting(const std::string& reason) {
        spdlog::debug("Socket.IO connect to {} failed: {}", urlText_, reason);
        // Fired while the phase is still Connecting. An Emit from the handler is only posted,
        // finds the session closing and is dropped.
        Fire(connectErrorEvent, reason);
        Shutdown();
    }

    void LinkLost(const std::string& reason) {
        // The same loss has two names: "connect_error" before the namespace is joined and
        // "disconnect" after it. Once Shutdown has run, further losses are not reported, so a
        // connection ends with at most one such event.
        if (phase_ == Phase::Connecting) {
            return FailConnecting(reason);
        }
        if (phase_ != Phase::Connected) {
            return;
        }
        spdlog::debug("Socket.IO link to {} lost: {}", urlText_, reason);
        Fire(disconnectEvent, reason);
        Shutdown();
    }

    // Leaves the namespace, flushes what was queued and closes the WebSocket; the close timer
    // cuts the link when the peer does not answer in time.
    void Shutdown() {
        if (phase_ == Phase::Closing || phase_ == Phase::Closed) {
            return;
        }
        // Remembered before the phase changes, because only a joined namespace has to be left.
        bool joined = phase_ == Phase::Connected;
        phase_ = Phase::Closing;
        MarkDown();
        pendingEmits_.clear();
        connectTimer_.cancel();
        pingTimer_.cancel();
        resolver_.cancel();
        if (!linkUp_) {
            return CutLink();
        }
        closeTimer_.expires_after(options_.closeTimeout);
        closeTimer_.async_wait([self = shared_from_this()](beast::error_code ec) {
            if (!ec) {
                self->CutLink();
            }
        });
        // Three ways lead to the close handshake: a joined session queues its disconnect packet
        // and WriteNext starts the handshake after it; a write in progress does the same when it
        // drains; otherwise it starts right here.
        if (joined) {
            SendSocketIo(SocketIoPacket::Disconnect(url_->nsp));
        } else if (!writing_) {
            StartCloseHandshake();
        }
    }

    void StartCloseHandshake() {
        if (closeStarted_) {
            return;
        }
        closeStarted_ = true;
        // The result does not matter: whether or not the peer answered, the connection is finished
        // and CutLink releases it.
        link_->AsyncClose([self = shared_from_this()](beast::error_code) { self->CutLink(); });
    }

    void CutLink() {
        if (phase_ == Phase::Closed) {
            return;
        }
        phase_ = Phase::Closed;
        MarkDown();
        // Pending timers count as work for the io_context, so without these cancels the I/O thread
        // would stay alive until they expired.
        connectTimer_.cancel();
        pingTimer_.cancel();
        closeTimer_.cancel();
        resolver_.cancel();
        // There is no link yet when the address was invalid or building the link failed.
        if (link_) {
            link_->Cut();
        }
    }

    void MarkDown() {
        connected_ = false;
        std::lock_guard lock(mutex_);
        sessionId_.clear();
    }

    void Fire(const std::string& event, const std::string& data) {
        if (silenced_) {
            return;
        }
        Handler handler;
        {
            std::lock_guard lock(mutex_);
            auto it = handlers_.find(event);
            if (it == handlers_.end()) {
                return;
            }
            // The handler is copied and called outside the mutex, so it may call On, SessionId or
            // Close without locking the mutex twice.
            handler = it->second;
        }
        try {
            handler(data);
        } catch (const std::exception& error) {
            spdlog::error("Socket.IO handler for \"{}\" failed: {}", event, error.what());
        }
    }

    const std::string urlText_;
    const SocketIoClientOptions options_;
    const std::optional<SocketIoUrl> url_;

    // Declared first so it is destroyed after everything that uses its executor.
    net::io_context ioc_;
    Strand strand_;
    ssl::context tls_{ssl::context::tls_client};
    tcp::resolver resolver_;
    net::steady_timer connectTimer_;
    net::steady_timer pingTimer_;
    net::steady_timer closeTimer_;

    // --- strand only ---
    Phase phase_ = Phase::Idle;
    std::unique_ptr<Link> link_;
    // True once the WebSocket upgrade has succeeded; it is not reset when the link goes down.
    bool linkUp_ = false;
    bool writing_ = false;
    bool closeStarted_ = false;
    beast::flat_buffer readBuffer_;
    std::deque<std::string> writeQueue_;
    // Encoded frames of events emitted before the namespace was joined; sent on joining, cleared
    // on shutdown.
    std::vector<std::string> pendingEmits_;
    std::optional<SocketIoHandshake> handshake_;
    std::optional<SocketIoPacket> heldPacket_;
    std::size_t missingAttachments_ = 0;

    // --- shared ---
    mutable std::mutex mutex_;
    std::map<std::string, Handler> handlers_;
    std::string sessionId_;
    std::atomic<bool> connected_{false};
    std::atomic<bool> silenced_{false};

    // Guards opened_ and thread_, and makes Open and Close take turns.
    std::mutex lifecycleMutex_;
    bool opened_ = false;
    std::thread thread_;
    // A copy of the thread's id that Close can read without lifecycleMutex_.
    std::atomic<std::thread::id> ioThread_{};
    std::mutex doneMutex_;
    std::condition_variable doneSignal_;
    bool ioDone_ = false;
};

// The session is a shared object of its own because its I/O thread can outlive this client, for
// example when a handler destroys the client.
SocketIoClient::SocketIoClient(std::string url, SocketIoClientOptions options)
    : session_(std::make_shared<Session>(std::move(url), std::move(options))) {}

SocketIoClient::~SocketIoClient() {
    Close();
}

void SocketIoClient::On(const std::string& event, Handler handler) {
    session_->On(event, std::move(handler));
}

void SocketIoClient::RemoveAllHandlers() {
    session_->RemoveAllHandlers();
}

void SocketIoClient::Open() {
    session_->Open();
}

void SocketIoClient::Emit(const std::string& event, const std::string& argument) {
    session_->Emit(event, argument);
}

void SocketIoClient::Close() {
    session_->Close();
}

std::string SocketIoClient::SessionId() const {
    return session_->SessionId();
}

bool SocketIoClient::IsConnected() const {
    return session_->IsConnected();
}

}  // namespace zel
