#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "HttpLimits.h"

class StaticFiles;

// An HTTP/1.1 server for one POST path, on a few threads that read and write their
// connections without blocking; a connection stays on the thread that accepted it. Each
// complete request body goes to the handler on that thread, with the client's address; the
// handler answers at once or later, from any thread. Other paths get 404, other methods 405, a
// request whose body may be read in two ways 400. Each client address has only its share of
// the connections (past it, 503), idle connections close after a while, and the longest idle
// go first when connections run short.
class HttpServer {
  public:
    // Sends the response body; callable once, from any thread.
    using Respond = std::function<void(std::string body)>;
    using Handler =
        std::function<void(std::string_view body, const std::string& client, Respond respond)>;

    HttpServer(std::string path, HttpLimits limits, int threads);
    // Stops, if still running.
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Answers GET requests of every other path from `files` (before Start).
    void ServeFiles(std::shared_ptr<const StaticFiles> files);

    using Work = std::function<void()>;
    using Post = std::function<void(Work work)>;

    // How to run work later, from any thread, on the calling thread when that is one of the
    // server's, else on one of them in turn (never, once the server has stopped). What a
    // request starts thus ends on its connection's thread, with no further hand-over.
    Post PostHere();

    // Binds and starts serving; port 0 takes a free one. Returns the port. Throws on failure.
    int Start(const std::string& host, int port, Handler handler);
    // Stops accepting and drops every connection; requests in progress get no answer.
    void Stop();

  private:
    struct State;
    std::shared_ptr<State> state_;
};
