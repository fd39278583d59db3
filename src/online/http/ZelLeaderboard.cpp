/*
 * Posts a packed request and turns the answer into listener calls. HttpCall() builds the request,
 * and Exchange() sends it and suspends until the callback has stored the response, which needs the
 * client to be polled. HandleResponse() then separates failures from bodies, ReadAnswer() checks
 * the packet, and TakeMessage() applies the size limits. Failed responses and exceptions reach
 * OnError(), while a bad checksum or a refused answer is only logged.
 */
#include "online/http/ZelLeaderboard.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <stdexcept>

#include "online/Encoder.h"
#include "online/LeaderboardResult.h"
#include "online/Packet.h"

namespace {

// Explicit ranges keep the result independent of the locale; bytes from 0x80 up are always
// escaped.
bool IsSentUnchanged(unsigned char byte) {
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
        (byte >= '0' && byte <= '9')) {
        return true;
    }
    return byte == '-' || byte == '.' || byte == '_' || byte == '(' || byte == ')' || byte == '*' ||
           byte == '~';
}

// The exchange's state shared with the HTTP callback; the request is cancelled when the
// routine goes away before its answer (its object was destroyed or deactivated).
struct PendingExchange {
    HttpClient& client;
    HttpClient::RequestId id = 0;
    bool done = false;
    HttpClient::Response response;

    explicit PendingExchange(HttpClient& client) : client(client) {}
};

// Lives in the routine's frame, so its destructor runs both when the routine finishes and when it
// is destroyed while suspended. `done` tells the two cases apart.
struct CancelUnlessDone {
    std::shared_ptr<PendingExchange> pending;
    ~CancelUnlessDone() {
        if (!pending->done) {
            pending->client.Cancel(pending->id);
        }
    }
};

}  // namespace

// Only a reference to the client is kept, so the client must outlive this object and its
// exchanges.
ZelLeaderboard::ZelLeaderboard(std::string url, HttpClient& client)
    : mURL(std::move(url)), client(client) {}

// The pointer is not owned: a listener must be removed before it is destroyed.
void ZelLeaderboard::AddListener(Listener* listener) {
    mListener.push_back(listener);
}

// Erases the first matching registration; an unknown listener changes nothing.
void ZelLeaderboard::RemoveListener(Listener* listener) {
    auto found = std::find(mListener.begin(), mListener.end(), listener);
    if (found != mListener.end()) {
        mListener.erase(found);
    }
}

void ZelLeaderboard::RemoveAllListener() {
    mListener.clear();
}

// For example "a b/" becomes "a%20b%2f": the slash is 0x2F, whose high half picks digit 2 and low
// half digit f.
std::string ZelLeaderboard::FormEncode(std::string_view text) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string encoded;
    encoded.reserve(text.size() + 16);
    for (char c : text) {
        // Made unsigned so that the shift below gives an index from 0 to 15; a negative char would
        // index before the table.
        auto byte = static_cast<unsigned char>(c);
        if (IsSentUnchanged(byte)) {
            encoded.push_back(c);
        } else {
            encoded.push_back('%');
            encoded.push_back(digits[byte >> 4]);
            encoded.push_back(digits[byte & 0x0F]);
        }
    }
    return encoded;
}

// An ordinary function, not a coroutine: `request` is read before it returns, and Exchange() gets
// values of its own.
host::Routine ZelLeaderboard::HttpCall(const zel::Message& request) {
    HttpClient::Request post;
    post.method = "POST";
    post.url = mURL;
    post.body = FormEncode(zel::Packet(request).ToData());
    post.headers = {"Content-Type: application/x-www-form-urlencoded"};
    post.timeoutMs = timeoutMs;
    post.maxBodyBytes = maxAnswerBytes;
    return Exchange(request.FullClassName(), std::move(post));
}

// The callback captures `pending` and not `this`. The code after the wait does use `this`, so the
// object must outlive its running exchanges.
host::Routine ZelLeaderboard::Exchange(std::string type, HttpClient::Request request) {
    auto pending = std::make_shared<PendingExchange>(client);
    pending->id = client.Send(std::move(request), [pending](const HttpClient::Response& answer) {
        pending->response = answer;
        pending->done = true;
    });
    // Created after Send(), when the id it may have to cancel is known.
    CancelUnlessDone guard{pending};
    // A named awaiter: GCC 12 destroys a temporary one with captures twice.
    host::WaitUntil answered{[pending] { return pending->done; }};
    co_await answered;
    HandleResponse(type, pending->response);
}

// `limit` counts input bytes, so escapes can make the excerpt longer: a line feed becomes the four
// characters \x0a.
std::string ZelLeaderboard::LogExcerpt(std::string_view body, std::size_t limit) {
    std::string excerpt;
    for (const char c : body.substr(0, limit)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f)
            excerpt += c;
        else
            excerpt += fmt::format("\\x{:02x}", byte);
    }
    if (body.size() > limit)
        excerpt += fmt::format("... ({} bytes in all)", body.size());
    return excerpt;
}

void ZelLeaderboard::HandleResponse(const std::string& type, const HttpClient::Response& response) {
    if (response.Failed()) {
        spdlog::warn("{} request failed: {}", zel::Message::ShortClassName(type), response.error);
        NotifyError(type);
        return;
    }
    // Covers the listeners as well as the decoding: an exception thrown from OnResult() is also
    // logged and reported through OnError().
    try {
        ReadAnswer(type, response.body);
    } catch (const std::exception& error) {
        spdlog::error("result : {} ({})", LogExcerpt(response.body), error.what());
        NotifyError(type);
    }
}

void ZelLeaderboard::ReadAnswer(const std::string& type, const std::string& body) {
    auto packet = zel::Packet::FromData(body);
    if (!packet || !packet->IsCheckSumValid()) {
        spdlog::warn("Invalid leaderboardMessage");
        return;
    }
    auto message = TakeMessage(type, *packet);
    if (!message) {
        return;
    }
    // Iterating over a copy lets a listener add or remove registrations from inside its call. One
    // removed during the loop is still called, so it must stay alive until the loop ends.
    auto listeners = mListener;
    for (Listener* listener : listeners) {
        // The message is destroyed when this method returns; a listener copies what it wants to
        // keep.
        listener->OnResult(type, *message);
    }
}

// Told to no listener, like an answer that fails its checksum: the scene that waits for it
// gives up at its deadline and shows that the leaderboard cannot be reached.
std::unique_ptr<zel::Message> ZelLeaderboard::TakeMessage(const std::string& type,
                                                          const zel::Packet& packet) {
    std::unique_ptr<zel::Message> message;
    try {
        // Caught here, a TooLarge does not reach the handler in HandleResponse(), which would call
        // OnError().
        message = packet.GetMessage(maxAnswerBytes);
    } catch (const zel::Encoder::TooLarge&) {
        spdlog::warn("{} answer refused: its message passes {} bytes",
                     zel::Message::ShortClassName(type), maxAnswerBytes);
        return nullptr;
    }
    if (!message) {
        // Unlike the null returns, this ends in HandleResponse() and so is reported to the
        // listeners.
        throw std::runtime_error("packet carries no message");
    }
    const auto* board = dynamic_cast<const zel::LeaderboardResult*>(message.get());
    // Exactly `maxBoardRows` rows are accepted. Other message types, and results without a board,
    // skip this check.
    if (board && board->leaderboard && board->leaderboard->size() > maxBoardRows) {
        spdlog::warn("{} answer refused: {} board rows, more than {}",
                     zel::Message::ShortClassName(type), board->leaderboard->size(), maxBoardRows);
        return nullptr;
    }
    return message;
}

void ZelLeaderboard::NotifyError(const std::string& type) {
    auto listeners = mListener;
    for (Listener* listener : listeners) {
        listener->OnError(type);
    }
}
