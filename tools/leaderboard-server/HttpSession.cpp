/*
 * Runs one client connection as a chain of asynchronous steps, each started from the completion of
 * the one before: wait for a first byte, read the header, read the body, hand it over, write the
 * answer, begin again. A pending step holds a shared pointer to the session, so a step that starts
 * nothing new lets the connection end. The steps share one buffer, parser and response, and run on
 * the stream's executor, one operation at a time. Read errors meet in Refuse, and final answers go
 * out through Reply.
 */
#include "HttpSession.h"

#include "HttpFraming.h"

#include <spdlog/spdlog.h>

#include <boost/asio/dispatch.hpp>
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
    // The 16 KiB come on top of both limits: 8 KiB of header and 64 KiB of body make a cap of 88
    // KiB.
    return limits.maxHeaderBytes + limits.maxBodyBytes + 16 * 1024;
}

// These errors end the session without an answer. A timeout is among them, whether idle or in
// mid-request, and operation_aborted is what the cancel in WaitForRequest produces.
bool IsDisconnect(const beast::error_code& error) {
    return error == http::error::end_of_stream || error == beast::error::timeout ||
           error == asio::error::connection_reset || error == asio::error::eof ||
           error == asio::error::operation_aborted || error == http::error::partial_message;
}

}  // namespace

// The limits are read through the member because the parameter has been moved from by then, which
// works only while context_ is declared before buffer_.
HttpSession::HttpSession(asio::ip::tcp::socket socket, std::string client,
                         std::shared_ptr<Context> context)
    : stream_(std::move(socket)),
      client_(std::move(client)),
      context_(std::move(context)),
      buffer_(BufferLimit(this->context_->limits)) {
    ++this->context_->open;
}

HttpSession::~HttpSession() {
    // A ticket is still held when the waiting read was destroyed without its completion having
    // run.
    if (idleTicket_) {
        context_->connections.MarkBusy(*idleTicket_);
    }
    context_->connections.Leave(client_);
    --context_->open;
}

// The connection may have been accepted on another thread than its own.
void HttpSession::Start() {
    asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->ReadRequest(); });
}

void HttpSession::ReadRequest() {
    // Reply keeps headers that are already set, so those of the previous answer must go first. A
    // parser serves a single message, hence a new one, with its limits set before it reads.
    response_ = {};
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(context_->limits.maxHeaderBytes));
    parser_->body_limit(context_->limits.maxBodyBytes);
    if (buffer_.size() == 0) {
        WaitForRequest();
    } else {
        ReadHeader();  // the client sent the next request before its answer came
    }
}

// Idle until a first byte comes: closed after the idle timeout, or sooner when the server
// needs the connection for someone else.
void HttpSession::WaitForRequest() {
    // The callback holds a weak pointer, so being listed as idle does not keep a session alive.
    // Sessions on several threads share the registry, so the cancel is posted to the executor on
    // which the stream and the ticket are used.
    std::weak_ptr<HttpSession> weak = weak_from_this();
    idleTicket_ = context_->connections.MarkIdle([weak] {
        if (auto self = weak.lock()) {
            asio::post(self->stream_.get_executor(), [self] {
                if (self->idleTicket_) {  // not since woken by a request
                    self->stream_.cancel();
                }
            });
        }
    });
    stream_.expires_after(context_->limits.idleTimeout);
    stream_.async_read_some(buffer_.prepare(std::min<std::size_t>(buffer_.max_size(), 4096)),
                            [self = shared_from_this()](beast::error_code error, std::size_t read) {
                                self->OnFirstBytes(error, read);
                            });
}

void HttpSession::OnFirstBytes(beast::error_code error, std::size_t read) {
    // The ticket goes back first, on errors too: a cancel posted earlier but run after this finds
    // no ticket and leaves the new request alone.
    context_->connections.MarkBusy(*idleTicket_);
    idleTicket_.reset();
    if (error) {
        Refuse(error);
        return;
    }
    buffer_.commit(read);
    ReadHeader();
}

void HttpSession::ReadHeader() {
    // Replaces the idle deadline, so a request that starts late in the idle period still gets the
    // whole read time.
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
    // Comes before the path and method checks, so such a request gets 400 wherever it was sent.
    // The refusals here close the connection, because the body is still unread and its bytes could
    // be taken for a next request.
    if (!HttpFraming::IsUnambiguous(request.base(), request.version())) {
        Reply(http::status::bad_request, "", false);
        return;
    }
    auto target = request.target();
    // The query does not count: "/a?b=1" is compared as "/a". Without a '?', find returns npos and
    // substr keeps the whole target.
    if (target.substr(0, target.find('?')) != context_->path) {
        if (context_->files) {
            ServeFile();
            return;
        }
        Reply(http::status::not_found, "", false);
        return;
    }
    if (request.method() != http::verb::post) {
        response_.set(http::field::allow, "POST");
        Reply(http::status::method_not_allowed, "", false);
        return;
    }
    // Such a client may hold its body back until it sees this line. The write needs its bytes
    // until it completes, which the constant outlives.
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
    // No read or write is pending while the handler works, so its time is not limited here; Reply
    // sets the next deadline.
    stream_.expires_never();
    // With a maximum of 3, the first two requests give 1 < 3 and 2 < 3 and keep the connection;
    // the third gives 3 < 3 and closes it. This must be read before release() moves the message
    // out.
    bool keepAlive =
        parser_->get().keep_alive() && ++served_ < context_->limits.maxRequestsPerConnection;
    std::string body = parser_->release().body();
    answered_ = false;
    // On the connection's own thread, the answer is written at once.
    auto respond = [self = shared_from_this(), keepAlive](std::string answer) {
        asio::dispatch(self->stream_.get_executor(),
                       [self, keepAlive, answer = std::move(answer)]() mutable {
                           if (self->answered_) {
                               return;  // refused already, when the handler threw
                           }
                           self->answered_ = true;
                           self->Reply(http::status::ok, std::move(answer), keepAlive);
                       });
    };
    try {
        // The handler gets a view of the local body, valid only until it returns; one that answers
        // later must copy what it needs.
        context_->handler(body, client_, std::move(respond));
    } catch (const std::exception& error) {
        spdlog::error("request failed: {}", error.what());
        // Setting the flag makes a later call of respond do nothing. The 500 also closes the
        // connection, so no further Dispatch clears the flag.
        if (!answered_) {
            answered_ = true;
            Reply(http::status::internal_server_error, "", false);
        }
    }
}

void HttpSession::ServeFile() {
    const auto& request = parser_->get();
    if (request.method() != http::verb::get) {
        response_.set(http::field::allow, "GET");
        Reply(http::status::method_not_allowed, "", false);
        return;
    }
    auto text = [](beast::string_view view) { return std::string_view(view.data(), view.size()); };
    StaticFiles::Answer answer =
        context_->files->Get(text(request.target()), text(request[http::field::accept_encoding]),
                             text(request[http::field::if_none_match]));
    if (answer.status != 404) {
        response_.set(http::field::content_type, answer.contentType);
        response_.set(http::field::cache_control, answer.cacheControl);
        response_.set(http::field::etag, answer.etag);
        // The choice of encoding depends on that request header, so caches must keep the variants
        // apart.
        response_.set(http::field::vary, "Accept-Encoding");
        if (!answer.contentEncoding.empty())
            response_.set(http::field::content_encoding, answer.contentEncoding);
    }
    const bool keepAlive =
        request.keep_alive() && ++served_ < context_->limits.maxRequestsPerConnection;
    Reply(static_cast<http::status>(answer.status), std::move(answer.body), keepAlive);
}

// Headers already put on `response` stay.
void HttpSession::Reply(http::status status, std::string body, bool keepAlive) {
    // The version must precede keep_alive, which picks the Connection header by it: 1.1 has to say
    // "close", 1.0 has to say "keep-alive".
    response_.version(version_);
    response_.result(status);
    if (response_.find(http::field::content_type) == response_.end())
        response_.set(http::field::content_type, "text/plain; charset=utf-8");
    response_.keep_alive(keepAlive);
    response_.body() = std::move(body);
    // Derives Content-Length from the body, so it has to follow the body's assignment.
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
        // Closes the sending side only, so reading can go on. The deadline is set once and covers
        // all of the draining, however many reads it takes.
        stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
        stream_.expires_after(kLingerTime);
        Drain(0);
        return;
    }
    ReadRequest();
}

// Reads what the client still sends after the last answer, for a little while, so that the
// close does not reset the connection before the client has read that answer.
void HttpSession::Drain(std::size_t drained) {
    // Checked before each read of at most 16 KiB, so the total can pass the limit by no more than
    // one read.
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
