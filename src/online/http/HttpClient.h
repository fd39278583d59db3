#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// HTTP over one libcurl multi handle, advanced by Poll() once per frame on the main thread:
// nothing here ever blocks or waits on a socket, and callbacks run inside Poll().
class HttpClient {
  public:
    static constexpr long defaultTimeoutMs = 5000;
    static constexpr std::size_t defaultMaxBodyBytes = 1u << 20;

    struct Request {
        std::string method = "GET";
        std::string url;
        std::string body;
        std::vector<std::string> headers;
        long timeoutMs = defaultTimeoutMs;
        // A response body past this size fails the request as a network error.
        std::size_t maxBodyBytes = defaultMaxBodyBytes;
    };

    struct Response {
        // Transport failure: no connection, timeout, a body over its limit.
        bool networkError = false;
        long status = 0;
        std::string body;
        std::string error;

        bool IsHttpError() const { return !networkError && (status < 200 || status >= 300); }
        bool Failed() const { return networkError || IsHttpError(); }
    };

    using Callback = std::function<void(const Response&)>;
    using RequestId = std::uint64_t;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The program's one client; its multi handle lives as long as the program.
    static HttpClient& Shared();

    // Starts the transfer at the next Poll(); the callback runs exactly once unless cancelled.
    RequestId Send(Request request, Callback onDone);
    void Cancel(RequestId id);

    // Moves every transfer on and reports those that finished.
    void Poll();

    std::size_t InFlight() const { return transfers.size(); }

    // One transfer in flight; opaque outside the client.
    struct Transfer;

  private:
    void Finish(void* easy, int curlCode);

    void* multi = nullptr;
    RequestId nextId = 1;
    std::map<RequestId, std::unique_ptr<Transfer>> transfers;
};
