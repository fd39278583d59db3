#include "HttpServer.h"

#include <spdlog/spdlog.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <stdexcept>
#include <thread>
#include <vector>

#include "HttpSession.h"

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

constexpr std::string_view kBusyAnswer =
    "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

// Out of file descriptors, accepting again at once would spin.
constexpr std::chrono::milliseconds kAcceptPause{100};

}  // namespace

struct HttpServer::State {
    State(std::string path, HttpLimits limits, int threads)
        : context(std::make_shared<HttpSession::Context>(limits)), ioThreads(std::max(1, threads)) {
        context->path = std::move(path);
    }

    void Accept();
    void OnAccept(boost::system::error_code error, tcp::socket socket);
    bool HasRoom();
    static void TurnAway(tcp::socket& socket);

    std::shared_ptr<HttpSession::Context> context;
    int ioThreads;
    asio::io_context io;
    tcp::acceptor acceptor{io};
    asio::steady_timer pause{io};
    std::vector<std::thread> threads;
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

void HttpServer::Post(std::function<void()> work) {
    asio::post(state_->io, std::move(work));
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
    acceptor.set_option(asio::socket_base::reuse_address(true));
    acceptor.bind(endpoint);
    acceptor.listen(asio::socket_base::max_listen_connections);
    state_->Accept();
    for (int i = 0; i < state_->ioThreads; ++i) {
        state_->threads.emplace_back([state = state_] { state->io.run(); });
    }
    return acceptor.local_endpoint().port();
}

void HttpServer::Stop() {
    if (state_->stopped) {
        return;
    }
    state_->stopped = true;
    state_->io.stop();
    for (auto& thread : state_->threads) {
        thread.join();
    }
}

void HttpServer::State::Accept() {
    acceptor.async_accept(asio::make_strand(io),
                          [this](boost::system::error_code error, tcp::socket socket) {
                              OnAccept(error, std::move(socket));
                          });
}

void HttpServer::State::OnAccept(boost::system::error_code error, tcp::socket socket) {
    if (error == asio::error::operation_aborted) {
        return;
    }
    if (error) {
        spdlog::warn("accept: {}", error.message());
        pause.expires_after(kAcceptPause);
        pause.async_wait([this](boost::system::error_code) { Accept(); });
        return;
    }
    boost::system::error_code unknown;
    std::string client = socket.remote_endpoint(unknown).address().to_string();
    if (unknown || !HasRoom() || !context->connections.Admit(client)) {
        TurnAway(socket);
    } else {
        socket.set_option(tcp::no_delay(true), unknown);
        std::make_shared<HttpSession>(std::move(socket), std::move(client), context)->Start();
    }
    Accept();
}

// Past nine tenths of the cap, each new connection closes the longest idle one, so that
// clients holding connections they do not use cannot lock others out.
bool HttpServer::State::HasRoom() {
    std::size_t cap = context->limits.maxConnections;
    std::size_t open = context->open.load();
    bool freed = open >= cap - cap / 10 && context->connections.CloseOldestIdle();
    return open < cap || freed;
}

// A best-effort answer that never waits: the connection is closed either way.
void HttpServer::State::TurnAway(tcp::socket& socket) {
    boost::system::error_code ignored;
    socket.non_blocking(true, ignored);
    socket.write_some(asio::buffer(kBusyAnswer.data(), kBusyAnswer.size()), ignored);
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
}
