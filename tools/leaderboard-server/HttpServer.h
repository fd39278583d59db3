#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "HttpLimits.h"

// An HTTP/1.1 server for one POST path. A few I/O threads read and write every connection
// without blocking; each complete request body goes to a pool of worker threads, whose answer
// becomes the response body. Other paths get 404, other methods 405.
class HttpServer {
  public:
    // Turns a request body into a response body, on a worker thread.
    using Handler = std::function<std::string(std::string_view body)>;

    struct Threads {
        int io = 2;
        int workers = 64;  // requests in progress at once; each may wait for a commit
    };

    HttpServer(std::string path, Handler handler, HttpLimits limits, Threads threads);
    // Stops, if still running.
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and starts serving; port 0 takes a free one. Returns the port. Throws on failure.
    int Start(const std::string& host, int port);
    // Stops accepting and drops every connection; requests in progress get no answer.
    void Stop();

  private:
    struct State;
    std::shared_ptr<State> state;
};
