#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "DailyBoard.h"
#include "LeaderboardStore.h"

// The recent daily boards of one store in memory, loaded from the database on first use and
// kept up to date by the store's writer after each commit. Only right while this process is the
// database's only writer. Each board has a plain lock, held for a rank lookup and a shared
// pointer copy: a reader-preferring lock would starve the writer under steady reads.
class BoardCache {
  public:
    // Fills a fresh board from the database. Called after the board is registered here, so a
    // commit either lands in what it reads or is applied to the board after it.
    using Loader =
        std::function<void(const std::string& game, const std::string& day, DailyBoard& board)>;

    static constexpr std::size_t kMaxDaysPerGame = 2;

    explicit BoardCache(Loader loader) : loader_(std::move(loader)) {}

    // The rows, rank and score of the account on that day's board; bestScore is left alone.
    void Read(const std::string& game, const std::string& day, const std::string& accountID,
              int rowLimit, LeaderboardStore::Board& board);

    // A committed score; boards not in memory read it from the database when they load.
    void Put(const std::string& game, const std::string& day, const std::string& accountID,
             DailyBoard::Place place, std::optional<std::string> name);
    // A committed name, applied to every board in memory that holds the account.
    void Rename(const std::string& accountID, const std::string& name);

  private:
    struct Slot {
        std::mutex mutex;
        bool loaded = false;
        DailyBoard board;
    };
    using Day = std::pair<std::string, std::string>;  // game, day

    std::shared_ptr<Slot> Find(const Day& day);
    std::shared_ptr<Slot> FindOrAdd(const Day& day);

    Loader loader_;
    std::mutex mutex_;  // guards `slots_`, not what is in them
    std::map<Day, std::shared_ptr<Slot>> slots_;
};
