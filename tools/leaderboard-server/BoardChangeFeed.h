#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "BoardCache.h"
#include "BoardChange.h"
#include "PostgresConnection.h"

// Keeps this process's boards in step with the commits of every writer of one PostgreSQL
// database: a connection of its own LISTENs on the channel the writers NOTIFY after each commit
// and applies each change as it comes, in commit order. When that connection is lost, changes
// may have gone by unheard, so once it listens again every board is loaded afresh.
class BoardChangeFeed {
  public:
    static constexpr const char* kChannel = "umbra_leaderboard";

    // Returns once it listens, so that no board loads before its changes can be heard.
    BoardChangeFeed(std::string address, BoardCache& boards, std::string writer);
    ~BoardChangeFeed();
    BoardChangeFeed(const BoardChangeFeed&) = delete;
    BoardChangeFeed& operator=(const BoardChangeFeed&) = delete;

    // Waits until the mark `mark` of this process's writer has been heard, so everything
    // committed before it is on the boards; false when it was not heard within `limit`.
    bool AwaitMark(std::uint64_t mark, std::chrono::milliseconds limit);

  private:
    void Run();
    bool Wait(int descriptor, int milliseconds);  // false once stopping
    void Listen();
    void Receive(const std::string& payload);
    void Apply(const BoardChange& change);
    std::optional<std::string> RecentName(const std::string& accountID);

    std::string address_;
    BoardCache& boards_;
    std::string writer_;
    std::unique_ptr<PostgresConnection> connection_;
    int wake_ = -1;  // an eventfd, written to stop
    std::mutex markMutex_;
    std::condition_variable markHeard_;
    std::uint64_t heardMark_ = 0;
    // Names committed lately, for the score of an account read just before its rename
    // committed (see Apply). Only the feed's thread uses it.
    struct RecentName_ {
        std::string name;
        std::chrono::steady_clock::time_point heard;
    };
    std::unordered_map<std::string, RecentName_> recentNames_;
    std::chrono::steady_clock::time_point lastPrune_;
    std::thread thread_;
};
