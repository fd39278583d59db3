#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "LeaderboardStore.h"
#include "online/Message.h"

// The leaderboard protocol: a form-encoded packet in, a packet out. Every request's checksum
// is verified; what cannot be read is answered with a StringMessage.
class LeaderboardService {
  public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    static constexpr int defaultRowLimit = 100;
    static constexpr std::size_t maxIdentifierBytes = 128;

    explicit LeaderboardService(LeaderboardStore& store,
                                Clock clock = std::chrono::system_clock::now,
                                int rowLimit = defaultRowLimit);

    // The response body for a request body.
    std::string Answer(const std::string& formBody);

    // The answer message for one decoded request.
    std::unique_ptr<zel::Message> Handle(const zel::Message& request);

    // The board's day: the UTC calendar date of `now`, as yyyy-MM-dd.
    static std::string UtcDay(std::chrono::system_clock::time_point now);

  private:
    std::unique_ptr<zel::Message> Decode(const std::string& formBody, std::string& refusal);
    std::unique_ptr<zel::Message> BoardFor(const std::string& accountID, const std::string& game);

    LeaderboardStore& store;
    Clock clock;
    int rowLimit;
};
