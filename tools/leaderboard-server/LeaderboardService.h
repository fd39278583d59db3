#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "LeaderboardStore.h"
#include "online/Message.h"

// The leaderboard protocol: a form-encoded packet in, a packet out. Every request's checksum
// is verified; what cannot be read is answered with a StringMessage. Safe to call from many
// threads at once: it holds no state of its own beyond the store's.
class LeaderboardService {
  public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    static constexpr int defaultRowLimit = 100;
    static constexpr std::size_t maxIdentifierBytes = 128;

    explicit LeaderboardService(LeaderboardStore& store,
                                Clock clock = std::chrono::system_clock::now,
                                int rowLimit = defaultRowLimit);

    // The response body for a request body.
    std::string Answer(std::string_view formBody);

    // The answer message for one decoded request.
    std::unique_ptr<zel::Message> Handle(const zel::Message& request);

    // The board's day: the UTC calendar date of `now`, as yyyy-MM-dd.
    static std::string UtcDay(std::chrono::system_clock::time_point now);

  private:
    std::unique_ptr<zel::Message> BoardFor(const std::string& accountID, const std::string& game,
                                           const std::string& day);
    std::unique_ptr<zel::Message> JoinAndShowBoard(const std::string& accountID,
                                                   const std::string& game);

    LeaderboardStore& store;
    Clock clock;
    int rowLimit;
};
