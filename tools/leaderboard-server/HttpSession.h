#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "ClientConnections.h"
#include "HttpLimits.h"
#include "HttpServer.h"
#include "StaticFiles.h"

// One client connection of the HTTP server: reads a request within the limits, hands its body
// to the handler, writes the answer, and starts over while keep-alive allows. Lives as long
// as an operation of its own, or an answer it waits for, is pending.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
  public:
    // What every session of one server shares.
    struct Context {
        explicit Context(HttpLimits limits)
            : limits(limits), connections(limits.maxConnectionsPerAddress) {}

        std::string path;
        HttpLimits limits;
        HttpServer::Handler handler;               // set before the first connection
        std::shared_ptr<const StaticFiles> files;  // what other paths serve; null: 404
        std::atomic<std::size_t> open{0};          // sessions alive
        ClientConnections connections;
    };

    // `client` is the peer's address, already admitted to `context->connections`.
    HttpSession(boost::asio::ip::tcp::socket socket, std::string client,
                std::shared_ptr<Context> context);
    ~HttpSession();

    void Start();

  private:
    using Parser = boost::beast::http::request_parser<boost::beast::http::string_body>;
    using ErrorCode = boost::beast::error_code;

    void ReadRequest();
    void WaitForRequest();
    void OnFirstBytes(ErrorCode error, std::size_t read);
    void ReadHeader();
    void OnHeader(ErrorCode error);
    void ReadBody();
    void OnBody(ErrorCode error);
    void Dispatch();
    void ServeFile();
    void Refuse(ErrorCode error);
    void Reply(boost::beast::http::status status, std::string body, bool keepAlive);
    void OnWritten(ErrorCode error, bool keepAlive);
    void Drain(std::size_t drained);

    boost::beast::tcp_stream stream_;
    std::string client_;
    std::shared_ptr<Context> context_;
    std::optional<ClientConnections::Ticket> idleTicket_;
    boost::beast::flat_buffer buffer_;
    std::optional<Parser> parser_;
    boost::beast::http::response<boost::beast::http::string_body> response_;
    std::size_t served_ = 0;
    bool answered_ = false;  // the request being answered was, by its handler
    unsigned version_ = 11;  // of the request being answered
};
