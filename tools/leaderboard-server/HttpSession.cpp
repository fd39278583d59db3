#include "HttpSession.h"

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

constexpr std::string_view kContinueLine = "HTTP/1.1 100 Continue\r\n\r\n";
constexpr std::chrono::seconds kLingerTime{1};
constexpr std::size_t kMaxLingerBytes = 1024 * 1024;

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

HttpSession::HttpSession(asio::ip::tcp::socket socket, std::shared_ptr<Context> context)
    : stream_(std::move(socket)),
      context_(std::move(context)),
      buffer_(BufferLimit(this->context_->limits)) {
    ++this->context_->open;
}

HttpSession::~HttpSession() {
    --context_->open;
}

void HttpSession::Start() {
    ReadHeader();
}

void HttpSession::ReadHeader() {
    response_ = {};
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(context_->limits.maxHeaderBytes));
    parser_->body_limit(context_->limits.maxBodyBytes);
    stream_.expires_after(context_->limits.readTimeout);
    http::async_read_header(stream_, buffer_, *parser_,
                            [self = shared_from_this()](beast::error_code error, std::size_t) {
                                self->OnHeader(error);
                            });
}

void HttpSession::OnHeader(beast::error_code error) {
    if (error) {
        Refuse(error);
        return;
    }
    const auto& request = parser_->get();
    version_ = request.version() == 10 ? 10 : 11;
    auto target = request.target();
    if (target.substr(0, target.find('?')) != context_->path) {
        Reply(http::status::not_found, "", false);
        return;
    }
    if (request.method() != http::verb::post) {
        response_.set(http::field::allow, "POST");
        Reply(http::status::method_not_allowed, "", false);
        return;
    }
    if (beast::iequals(request[http::field::expect], "100-continue")) {
        asio::async_write(stream_, asio::buffer(kContinueLine.data(), kContinueLine.size()),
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
        stream_, buffer_, *parser_,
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
    stream_.expires_never();
    bool keepAlive =
        parser_->get().keep_alive() && ++served_ < context_->limits.maxRequestsPerConnection;
    std::string body = parser_->release().body();
    auto respond = [self = shared_from_this(), keepAlive](std::string answer) {
        asio::post(self->stream_.get_executor(),
                   [self, keepAlive, answer = std::move(answer)]() mutable {
                       self->Reply(http::status::ok, std::move(answer), keepAlive);
                   });
    };
    try {
        context_->handler(body, std::move(respond));
    } catch (const std::exception& error) {
        spdlog::error("request failed: {}", error.what());
        Reply(http::status::internal_server_error, "", false);
    }
}

// Headers already put on `response` stay.
void HttpSession::Reply(http::status status, std::string body, bool keepAlive) {
    response_.version(version_);
    response_.result(status);
    response_.set(http::field::content_type, "text/plain; charset=utf-8");
    response_.keep_alive(keepAlive);
    response_.body() = std::move(body);
    response_.prepare_payload();
    stream_.expires_after(context_->limits.writeTimeout);
    http::async_write(stream_, response_,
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
        stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
        stream_.expires_after(kLingerTime);
        Drain(0);
        return;
    }
    ReadHeader();
}

// Reads what the client still sends after the last answer, for a little while, so that the
// close does not reset the connection before the client has read that answer.
void HttpSession::Drain(std::size_t drained) {
    if (drained > kMaxLingerBytes) {
        return;
    }
    buffer_.clear();
    stream_.async_read_some(
        buffer_.prepare(std::min<std::size_t>(buffer_.max_size(), 16 * 1024)),
        [self = shared_from_this(), drained](beast::error_code error, std::size_t read) {
            if (!error) {
                self->Drain(drained + read);
            }
        });
}
