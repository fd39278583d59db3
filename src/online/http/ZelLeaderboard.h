#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/Routine.h"
#include "online/Message.h"
#include "online/Packet.h"
#include "online/http/HttpClient.h"

// The leaderboard's HTTP client: one form-encoded packet per POST to a fixed address, the
// answer decoded and handed to every listener in registration order, on the main thread.
class ZelLeaderboard {
  public:
    // Told about each exchange; `type` is the full class name of the request, not the answer.
    class Listener {
      public:
        virtual ~Listener() = default;
        virtual void OnError(const std::string& type) = 0;
        virtual void OnResult(const std::string& type, const zel::Message& message) = 0;
    };

    static constexpr long defaultTimeoutMs = 5000;
    // An answer past either is refused like one that cannot be read: the server pages its
    // boards, so more is a broken or hostile server, and taking it would cost memory and
    // frames.
    static constexpr std::size_t maxAnswerBytes = 1u << 20;  // the body, and the message text
    static constexpr std::size_t maxBoardRows = 100;

    std::string mURL;
    std::vector<Listener*> mListener;
    // A setting; the product keeps the default.
    long timeoutMs = defaultTimeoutMs;

    explicit ZelLeaderboard(std::string url, HttpClient& client = HttpClient::Shared());

    // A listener added twice is notified twice; removing takes away one registration.
    void AddListener(Listener* listener);
    void RemoveListener(Listener* listener);
    void RemoveAllListener();

    // One exchange, run by the caller on its own object. The request is packed at once, so it
    // need not outlive this call.
    host::Routine HttpCall(const zel::Message& request);

    // The body encoding of the leaderboard protocol: letters, digits and - . _ ( ) * ~ as they
    // are, a space as %20, every other byte as % and two lower-case hex digits.
    static std::string FormEncode(std::string_view text);
    // The start of an answer fit for one log line: at most `limit` bytes, control and other
    // non-printing bytes escaped, and the whole length when it was cut.
    static std::string LogExcerpt(std::string_view body, std::size_t limit = 300);

  private:
    host::Routine Exchange(std::string type, HttpClient::Request request);
    void HandleResponse(const std::string& type, const HttpClient::Response& response);
    void ReadAnswer(const std::string& type, const std::string& body);
    // The answer's message, or nothing (and one log line) when it is too large to take.
    std::unique_ptr<zel::Message> TakeMessage(const std::string& type, const zel::Packet& packet);
    void NotifyError(const std::string& type);

    HttpClient& client;
};
