#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "AccountTokens.h"
#include "LeaderboardRules.h"
#include "LeaderboardStore.h"
#include "WriteRateLimiter.h"
#include "online/Message.h"

// The leaderboard protocol: a form-encoded packet in, a packet out. Every request's checksum
// is verified; what cannot be read, or breaks the rules, is answered with a StringMessage and
// stores nothing. A board shows the asking account its own id and every other row a token, so
// no answer hands out the one thing that lets a request act for an account. Safe to call from
// many threads at once. Reads are answered on the calling thread; a request that writes is
// answered after its commit, on the thread the `home` function names for it.
class LeaderboardService {
  public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    // Runs a piece of work later on some thread other than the store's writer; called from
    // the writer's thread.
    using Post = std::function<void(std::function<void()> work)>;
    // Called on the thread that takes a request that writes: where the rest of its work goes
    // after the commit, preferably back to this thread.
    using Home = std::function<Post()>;
    using Reply = std::function<void(std::string body)>;
    using AnswerMessage = std::function<void(std::unique_ptr<zel::Message> answer)>;

    static constexpr std::size_t kMaxIdentifierBytes = 128;

    using Rules = LeaderboardRules;

    // Without `home`, the work after a commit runs on the writer's thread: right for tests
    // and tools, too slow for a server.
    explicit LeaderboardService(LeaderboardStore& store, Rules rules = Rules(),
                                Clock clock = std::chrono::system_clock::now, Home home = nullptr);

    // Calls `reply` once with the response body for a request body from `client` (an address,
    // for the write limit; empty for a caller that is not limited).
    void Answer(std::string_view formBody, const std::string& client, Reply reply);
    // The same, waiting for the answer.
    std::string Answer(std::string_view formBody, const std::string& client = {});

    // Calls `answer` once with the answer message for one decoded request.
    void Handle(const zel::Message& request, AnswerMessage answer, const std::string& client = {});
    // The same, waiting for the answer.
    std::unique_ptr<zel::Message> Handle(const zel::Message& request,
                                         const std::string& client = {});

    // The board's day: the UTC calendar date of `now`, as yyyy-MM-dd.
    static std::string UtcDay(std::chrono::system_clock::time_point now);

  private:
    std::unique_ptr<zel::Message> Refused(const zel::Message& request, const std::string& client);
    bool IsKnownGame(const std::optional<std::string>& game) const;
    void CreatePlayer(std::string accountID, const std::optional<std::string>& name,
                      AnswerMessage answer);
    void ShowBoard(std::string accountID, std::string game, AnswerMessage answer);
    void SubmitAndShowBoard(std::string accountID, std::string game, std::string day,
                            std::int64_t score, AnswerMessage answer);
    std::unique_ptr<zel::Message> BoardFor(const std::string& accountID, const std::string& game,
                                           const std::string& day);
    std::unique_ptr<zel::Message> Result(LeaderboardStore::Board board,
                                         const std::string& accountID) const;
    // Writes, then runs `then` on a posted thread; a failed write is answered as one.
    void WriteThen(StoreWrite write, AnswerMessage answer,
                   std::function<std::unique_ptr<zel::Message>(LeaderboardStore::Naming)> then);

    LeaderboardStore& store_;
    Rules rules_;
    Clock clock_;
    Home home_;
    AccountTokens tokens_;
    WriteRateLimiter writeLimit_;
};
