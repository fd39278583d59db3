#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "BoardCache.h"
#include "ConnectionPool.h"
#include "GroupCommitWriter.h"
#include "LeaderboardStore.h"
#include "SqliteConnection.h"

// The store in one SQLite file (WAL): one writer connection behind the group-commit writer, a
// read connection per reading thread, and the recent daily boards in memory. The file is
// locked to this process, since the boards in memory are only right for the one writer. With a
// sync on every commit, SQLite commits without one and the writer's syncing thread syncs the
// log for all of them at once, so that the disk's latency does not hold up the next commits;
// the boards in memory take a commit once it is durable.
class SqliteLeaderboardStore : public LeaderboardStore, private GroupCommitWriter::Target {
  public:
    SqliteLeaderboardStore(const std::string& path, int readers, bool syncEveryCommit = true);
    ~SqliteLeaderboardStore() override;

    std::optional<std::string> PlayerName(const std::string& accountID) override;
    void Write(StoreWrite write, WriteDone done) override;
    Board ReadBoard(const std::string& game, const std::string& day, const std::string& accountID,
                    int rowLimit) override;

  private:
    // What a commit changed, for the boards in memory once it is durable: a score (`place`
    // set) or a name.
    struct BoardChange {
        std::string game;
        std::string day;
        std::string accountID;
        std::optional<DailyBoard::Place> place;
        std::optional<std::string> name;
    };

    std::vector<Naming> Commit(std::span<const StoreWrite> writes) override;
    void MakeDurable() override;
    void ApplyToBoards(const std::vector<BoardChange>& changes);
    void Apply(const ScoreWrite& write, std::vector<BoardChange>& changes);
    Naming Apply(const NameWrite& write);
    void LoadBoard(const std::string& game, const std::string& day, DailyBoard& board);
    void ReadDirect(const std::string& game, const std::string& day, const std::string& accountID,
                    int rowLimit, Board& board);

    class FileLock {
      public:
        explicit FileLock(const std::string& path);
        ~FileLock();
        FileLock(const FileLock&) = delete;
        FileLock& operator=(const FileLock&) = delete;

      private:
        int descriptor_ = -1;
    };

    // An open descriptor of a file, closed with it.
    class Descriptor {
      public:
        explicit Descriptor(const std::string& path);
        ~Descriptor();
        Descriptor(const Descriptor&) = delete;
        Descriptor& operator=(const Descriptor&) = delete;
        int get() const { return descriptor_; }

      private:
        int descriptor_ = -1;
    };

    FileLock lock_;
    SqliteConnection writer_;  // the writer thread's, once the constructor is done with it
    std::int64_t lastSubmission_ = 0;
    const bool syncEveryCommit_;
    std::unique_ptr<Descriptor> log_;  // the write-ahead log, synced apart from the commits
    std::mutex undurableMutex_;
    std::vector<BoardChange> undurable_;  // committed, not yet synced
    ConnectionPool<SqliteConnection> readers_;
    BoardCache boards_;
    GroupCommitWriter writes_;  // last, so that its thread stops before the rest goes
};
