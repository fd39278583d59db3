#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "DailyBoard.h"
#include "LeaderboardStore.h"

// The recent daily boards of one store in memory, loaded from the database on first use and
// kept up to date after each commit: by the store's writer when this process is the database's
// only writer, and also by what the other writers announce when several share it. Each board has a
// plain lock, held for a rank lookup and a shared pointer copy: a reader-preferring lock would
// starve the writer under steady reads.
//
// A board loads on a thread of its own (a day of a million players takes seconds); until it is
// in memory its reads go to the database directly, so no request waits behind a load, and the
// commits made meanwhile are kept and applied to it once it has loaded.
class BoardCache {
  public:
    // Fills a fresh board from the database. Called after the board is registered here, so a
    // commit either lands in what it reads or is applied to the board after it.
    using Loader =
        std::function<void(const std::string& game, const std::string& day, DailyBoard& board)>;
    // Reads the rows, rank and score of the account on that day's board from the database.
    using DirectRead =
        std::function<void(const std::string& game, const std::string& day,
                           const std::string& accountID, int rowLimit, LeaderboardStore::Board&)>;

    static constexpr std::size_t kMaxDaysPerGame = 2;

    BoardCache(Loader loader, DirectRead direct);
    // Waits for the loads still running.
    ~BoardCache();
    BoardCache(const BoardCache&) = delete;
    BoardCache& operator=(const BoardCache&) = delete;

    // The rows, rank and score of the account on that day's board; its best as the board keeps
    // it (see DailyBoard::Put) or as the direct read found it.
    void Read(const std::string& game, const std::string& day, const std::string& accountID,
              int rowLimit, LeaderboardStore::Board& board);

    // A committed score, kept unless the board holds a higher one for the account (see
    // DailyBoard::Raise); boards not in memory read it from the database when they load.
    void Put(const std::string& game, const std::string& day, const std::string& accountID,
             DailyBoard::Place place, std::optional<std::string> name, std::int64_t best = 0);
    // True when the board is in memory and holds a score of at least `score` for the account.
    // It holds only committed scores, and the database only ever raises one, so a write of
    // `score` would leave the database as it is.
    bool HoldsAtLeast(const std::string& game, const std::string& day, const std::string& accountID,
                      std::int64_t score);
    // A committed name, applied to every board in memory that holds the account.
    void Rename(const std::string& accountID, const std::string& name);
    // Forgets every board, for when changes may have been missed: each loads again on its next
    // read, which meanwhile goes to the database.
    void Reload();

  private:
    // A commit that reached a board while it loaded: a score (`place` set) or a name.
    struct Change {
        std::string accountID;
        std::optional<DailyBoard::Place> place;
        std::optional<std::string> name;
        std::int64_t best = 0;
    };
    enum class State { Unloaded, Loading, Loaded };
    struct Slot {
        std::mutex mutex;
        State state = State::Unloaded;
        std::unique_ptr<DailyBoard> board;
        std::vector<Change> changes;  // while Loading, in commit order
    };
    struct Load {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    using Day = std::pair<std::string, std::string>;  // game, day

    std::shared_ptr<Slot> Find(const Day& day);
    std::shared_ptr<Slot> FindOrAdd(const Day& day);
    void StartLoad(const Day& day, std::shared_ptr<Slot> slot);
    void Fill(const Day& day, Slot& slot);
    static void Apply(const Change& change, DailyBoard& board);

    Loader loader_;
    DirectRead direct_;
    std::mutex mutex_;  // guards `slots`, not what is in them
    std::map<Day, std::shared_ptr<Slot>> slots_;
    std::mutex loadsMutex_;
    std::vector<Load> loads_;
};
