/*
 * Accepts TCP connections on the first of its threads and hands each one to a session whose socket
 * belongs to a thread picked in turn. One accept is pending at a time: OnAccept admits or turns
 * away the connection, then starts the next accept. The sessions share one context with the
 * limits, the handler, the files and the connection counts. The handler is set before the threads
 * start, and Stop ends them.
 */
#include "HttpServer.h"

#include <spdlog/spdlog.h>

#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <stdexcept>
#include <vector>

#include "HttpSession.h"
#include "ServerThread.h"

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

// Sent without reading a request; the zero length tells the client that the answer is complete.
constexpr std::string_view kBusyAnswer =
    "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

// Out of file descriptors, accepting again at once would spin.
constexpr std::chrono::milliseconds kAcceptPause{100};

}  // namespace

struct HttpServer::State {
    State(std::string path, HttpLimits limits, int threads)
        : context(std::make_shared<HttpSession::Context>(limits)), threads(MakeThreads(threads)) {
        context->path = std::move(path);
    }

    // A count of zero or less still makes one thread, which threads.front() below depends on.
    static std::vector<std::unique_ptr<ServerThread>> MakeThreads(int count) {
        std::vector<std::unique_ptr<ServerThread>> made;
        for (int i = 0; i < std::max(1, count); ++i) {
            made.push_back(std::make_unique<ServerThread>());
        }
        return made;
    }

    void Accept();
    void OnAccept(boost::system::error_code error, tcp::socket socket);
    bool HasRoom();
    static void TurnAway(tcp::socket& socket);
    ServerThread& NextThread();

    std::shared_ptr<HttpSession::Context> context;
    // Must stay above the acceptor and the timer: both are built on the first thread's context and
    // have to be destroyed before it.
    std::vector<std::unique_ptr<ServerThread>> threads;  // the first one also accepts
    std::atomic<std::size_t> next{0};
    tcp::acceptor acceptor{threads.front()->Context()};
    asio::steady_timer pause{threads.front()->Context()};
    bool stopped = false;
};

HttpServer::HttpServer(std::string path, HttpLimits limits, int threads)
    : state_(std::make_shared<State>(std::move(path), limits, threads)) {}

HttpServer::~HttpServer() {
    Stop();
}

void HttpServer::ServeFiles(std::shared_ptr<const StaticFiles> files) {
    state_->context->files = std::move(files);
}

// Called on one of this server's threads, it gives a function that posts back to that same thread;
// called elsewhere, one that spreads the work over the threads in turn. The second holds the state
// alive, the first only a plain pointer to its thread.
HttpServer::Post HttpServer::PostHere() {
    ServerThread* here = ServerThread::Current();
    for (const auto& thread : state_->threads) {
        if (thread.get() == here) {
            return [here](Work work) { here->Post(std::move(work)); };
        }
    }
    return [state = state_](Work work) { state->NextThread().Post(std::move(work)); };
}

int HttpServer::Start(const std::string& host, int port, Handler handler) {
    state_->context->handler = std::move(handler);
    boost::system::error_code bad;
    const asio::ip::address address = asio::ip::make_address(host, bad);
    if (bad) {
        throw std::runtime_error("cannot listen on \"" + host +
                                 "\": not an IPv4 or IPv6 address (an IPv6 one goes in [], as "
                                 "[::1]:9000)");
    }
    tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
    auto& acceptor = state_->acceptor;
    acceptor.open(endpoint.protocol());
    // Lets the server bind its port again after a restart while old connections on it are still in
    // TIME_WAIT.
    acceptor.set_option(asio::socket_base::reuse_address(true));
    acceptor.bind(endpoint);
    acceptor.listen(asio::socket_base::max_listen_connections);
    // The first accept is queued before any thread runs, so the acceptor is not touched from two
    // threads.
    state_->Accept();
    for (auto& thread : state_->threads) {
        thread->Start();
    }
    // With port 0 the system picks a free one, and this is how the caller learns which.
    return acceptor.local_endpoint().port();
}

void HttpServer::Stop() {
    // The destructor calls this again after an explicit Stop. The flag is a plain bool, so calls
    // must not overlap.
    if (state_->stopped) {
        return;
    }
    state_->stopped = true;
    for (auto& thread : state_->threads) {
        thread->Stop();
    }
}

void HttpServer::State::Accept() {
    // The new socket is tied to the chosen thread's context, but this callback runs on the
    // acceptor's own.
    acceptor.async_accept(NextThread().Context(),
                          [this](boost::system::error_code error, tcp::socket socket) {
                              OnAccept(error, std::move(socket));
                          });
}

void HttpServer::State::OnAccept(boost::system::error_code error, tcp::socket socket) {
    // The accept was cancelled, so the chain ends here instead of starting another.
    if (error == asio::error::operation_aborted) {
        return;
    }
    if (error) {
        spdlog::warn("accept: {}", error.message());
        pause.expires_after(kAcceptPause);
        // The next accept starts only when the timer fires, so this path returns without reaching
        // the Accept at the end.
        pause.async_wait([this](boost::system::error_code) { Accept(); });
        return;
    }
    boost::system::error_code unknown;
    std::string client = socket.remote_endpoint(unknown).address().to_string();
    // A client that has already gone has no remote address and is turned away too. Admit comes
    // last because it counts the connection: one refused earlier leaves no count behind that would
    // need a Leave.
    if (unknown || !HasRoom() || !context->connections.Admit(client)) {
        TurnAway(socket);
    } else {
        // Small answers go out at once rather than waiting for more data; an error here is
        // ignored, as the connection works without it.
        socket.set_option(tcp::no_delay(true), unknown);
        std::make_shared<HttpSession>(std::move(socket), std::move(client), context)->Start();
    }
    Accept();
}

ServerThread& HttpServer::State::NextThread() {
    // The counter is atomic because functions from PostHere may come here from other threads while
    // the acceptor does. With three threads the picks run 0, 1, 2, 0.
    return *threads[next++ % threads.size()];
}

// Past nine tenths of the cap, each new connection closes the longest idle one, so that
// clients holding connections they do not use cannot lock others out.
bool HttpServer::State::HasRoom() {
    std::size_t cap = context->limits.maxConnections;
    std::size_t open = context->open.load();
    // With a cap of 1000 this starts at 900 open connections. At 1000 a newcomer gets in only if
    // an idle one could be closed for it. A cap under 10 leaves no margin, as cap / 10 is 0.
    bool freed = open >= cap - cap / 10 && context->connections.CloseOldestIdle();
    return open < cap || freed;
}

// A best-effort answer that never waits: the connection is closed either way.
void HttpServer::State::TurnAway(tcp::socket& socket) {
    boost::system::error_code ignored;
    // This runs on the accepting thread, where a blocking write to a slow client would hold up
    // everyone waiting to connect.
    socket.non_blocking(true, ignored);
    socket.write_some(asio::buffer(kBusyAnswer.data(), kBusyAnswer.size()), ignored);
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
}
