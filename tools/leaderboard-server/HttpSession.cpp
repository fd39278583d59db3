#include "HttpSession.h"

#include "HttpFraming.h"

#include <spdlog/spdlog.h>

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

namespace {

constexpr std::string_view continueLine = "HTTP/1.1 100 Continue\r\n\r\n";
constexpr std::chrono::seconds lingerTime{1};
constexpr std::size_t maxLingerBytes = 1024 * 1024;

// Room for one request at its limits; what does not fit is refused, not buffered.
std::size_t BufferLimit(const HttpLimits& limits) {
    return limits.maxHeaderBytes + limits.maxBodyBytes + 16 * 1024;
}

bool IsDisconnect(const beast::error_code& error) {
    return error == http::error::end_of_stream || error == beast::error::timeout ||
           error == asio::error::connection_reset || error == asio::error::eof ||
           error == asio::error::operation_aborted || error == http::error::partial_message;
}

}  // namespace

HttpSession::HttpSession(asio::ip::tcp::socket socket, std::string client,
                         std::shared_ptr<Context> context)
    : stream(std::move(socket)),
      client(std::move(client)),
      context(std::move(context)),
      buffer(BufferLimit(this->context->limits)) {
    ++this->context->open;
}

HttpSession::~HttpSession() {
    if (idleTicket) {
        context->connections.MarkBusy(*idleTicket);
    }
    context->connections.Leave(client);
    --context->open;
}

void HttpSession::Start() {
    ReadRequest();
}

void HttpSession::ReadRequest() {
    response = {};
    parser.emplace();
    parser->header_limit(static_cast<std::uint32_t>(context->limits.maxHeaderBytes));
    parser->body_limit(context->limits.maxBodyBytes);
    if (buffer.size() == 0) {
        WaitForRequest();
    } else {
        ReadHeader();  // the client sent the next request before its answer came
    }
}

// Idle until a first byte comes: closed after the idle timeout, or sooner when the server
// needs the connection for someone else.
void HttpSession::WaitForRequest() {
    std::weak_ptr<HttpSession> weak = weak_from_this();
    idleTicket = context->connections.MarkIdle([weak] {
        if (auto self = weak.lock()) {
            asio::post(self->stream.get_executor(), [self] {
                if (self->idleTicket) {  // not since woken by a request
                    self->stream.cancel();
                }
            });
        }
    });
    stream.expires_after(context->limits.idleTimeout);
    stream.async_read_some(buffer.prepare(std::min<std::size_t>(buffer.max_size(), 4096)),
                           [self = shared_from_this()](beast::error_code error, std::size_t read) {
                               self->OnFirstBytes(error, read);
                           });
}

void HttpSession::OnFirstBytes(beast::error_code error, std::size_t read) {
    context->connections.MarkBusy(*idleTicket);
    idleTicket.reset();
    if (error) {
        Refuse(error);
        return;
    }
    buffer.commit(read);
    ReadHeader();
}

void HttpSession::ReadHeader() {
    stream.expires_after(context->limits.readTimeout);
    http::async_read_header(stream, buffer, *parser,
                            [self = shared_from_this()](beast::error_code error, std::size_t) {
                                self->OnHeader(error);
                            });
}

void HttpSession::OnHeader(beast::error_code error) {
    if (error) {
        Refuse(error);
        return;
    }
    const auto& request = parser->get();
    version = request.version() == 10 ? 10 : 11;
    if (!HttpFraming::IsUnambiguous(request.base(), request.version())) {
        Reply(http::status::bad_request, "", false);
        return;
    }
    auto target = request.target();
    if (target.substr(0, target.find('?')) != context->path) {
        Reply(http::status::not_found, "", false);
        return;
    }
    if (request.method() != http::verb::post) {
        response.set(http::field::allow, "POST");
        Reply(http::status::method_not_allowed, "", false);
        return;
    }
    if (beast::iequals(request[http::field::expect], "100-continue")) {
        asio::async_write(stream, asio::buffer(continueLine.data(), continueLine.size()),
                          [self = shared_from_this()](beast::error_code error, std::size_t) {
                              if (!error) {
                                  self->ReadBody();
                              }
                          });
        return;
    }
    ReadBody();
}

// The deadline set before the header still runs: header and body share one.
void HttpSession::ReadBody() {
    http::async_read(
        stream, buffer, *parser,
        [self = shared_from_this()](beast::error_code error, std::size_t) { self->OnBody(error); });
}

void HttpSession::OnBody(beast::error_code error) {
    if (error) {
        Refuse(error);
        return;
    }
    Dispatch();
}

void HttpSession::Refuse(beast::error_code error) {
    if (IsDisconnect(error)) {
        return;  // nobody to answer, or not worth waiting for
    }
    if (error == http::error::body_limit || error == http::error::buffer_overflow) {
        Reply(http::status::payload_too_large, "", false);
    } else if (error == http::error::header_limit) {
        Reply(http::status::request_header_fields_too_large, "", false);
    } else {
        Reply(http::status::bad_request, "", false);
    }
}

void HttpSession::Dispatch() {
    stream.expires_never();
    bool keepAlive =
        parser->get().keep_alive() && ++served < context->limits.maxRequestsPerConnection;
    std::string body = parser->release().body();
    auto respond = [self = shared_from_this(), keepAlive](std::string answer) {
        asio::post(self->stream.get_executor(),
                   [self, keepAlive, answer = std::move(answer)]() mutable {
                       self->Reply(http::status::ok, std::move(answer), keepAlive);
                   });
    };
    try {
        context->handler(body, client, std::move(respond));
    } catch (const std::exception& error) {
        spdlog::error("request failed: {}", error.what());
        Reply(http::status::internal_server_error, "", false);
    }
}

// Headers already put on `response` stay.
void HttpSession::Reply(http::status status, std::string body, bool keepAlive) {
    response.version(version);
    response.result(status);
    response.set(http::field::content_type, "text/plain; charset=utf-8");
    response.keep_alive(keepAlive);
    response.body() = std::move(body);
    response.prepare_payload();
    stream.expires_after(context->limits.writeTimeout);
    http::async_write(stream, response,
                      [self = shared_from_this(), keepAlive](beast::error_code error, std::size_t) {
                          self->OnWritten(error, keepAlive);
                      });
}

void HttpSession::OnWritten(beast::error_code error, bool keepAlive) {
    if (error) {
        return;
    }
    if (!keepAlive) {
        beast::error_code ignored;
        stream.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
        stream.expires_after(lingerTime);
        Drain(0);
        return;
    }
    ReadRequest();
}

// Reads what the client still sends after the last answer, for a little while, so that the
// close does not reset the connection before the client has read that answer.
void HttpSession::Drain(std::size_t drained) {
    if (drained > maxLingerBytes) {
        return;
    }
    buffer.clear();
    stream.async_read_some(
        buffer.prepare(std::min<std::size_t>(buffer.max_size(), 16 * 1024)),
        [self = shared_from_this(), drained](beast::error_code error, std::size_t read) {
            if (!error) {
                self->Drain(drained + read);
            }
        });
}
