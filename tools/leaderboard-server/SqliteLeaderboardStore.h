#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BoardCache.h"
#include "ConnectionPool.h"
#include "GroupCommitWriter.h"
#include "LeaderboardStore.h"
#include "SqliteConnection.h"

// The store in one SQLite file (WAL): one writer connection behind the group-commit writer, a
// read connection per reading thread, and the recent daily boards in memory. The file is
// locked to this process, since the boards in memory are only right for the one writer.
class SqliteLeaderboardStore : public LeaderboardStore, private GroupCommitWriter::Target {
  public:
    SqliteLeaderboardStore(const std::string& path, int readers, bool syncEveryCommit = true);
    ~SqliteLeaderboardStore() override;

    std::optional<std::string> PlayerName(const std::string& accountID) override;
    void Write(StoreWrite write, WriteDone done) override;
    Board ReadBoard(const std::string& game, const std::string& day, const std::string& accountID,
                    int rowLimit) override;

  private:
    // What a commit changed, for the boards in memory once it is durable.
    struct Placed {
        const ScoreWrite* write;
        DailyBoard::Place place;
        std::optional<std::string> name;
    };

    std::vector<Naming> Commit(std::span<const StoreWrite> writes) override;
    void Apply(const ScoreWrite& write, std::vector<Placed>& placed);
    Naming Apply(const NameWrite& write);
    void LoadBoard(const std::string& game, const std::string& day, DailyBoard& board);
    void ReadDirect(const std::string& game, const std::string& day, const std::string& accountID,
                    int rowLimit, Board& board);
    static std::int32_t Rank(SqliteConnection& db, const std::string& game, const std::string& day,
                             DailyBoard::Place place);
    void KeepSummary();
    std::int64_t SummaryVersion();
    void BuildSummary();

    class FileLock {
      public:
        explicit FileLock(const std::string& path);
        ~FileLock();
        FileLock(const FileLock&) = delete;
        FileLock& operator=(const FileLock&) = delete;

      private:
        int descriptor_ = -1;
    };

    FileLock lock_;
    SqliteConnection writer_;  // the writer thread's, once the constructor is done with it
    std::int64_t lastSubmission_ = 0;
    ConnectionPool<SqliteConnection> readers_;
    BoardCache boards_;
    GroupCommitWriter writes_;  // last, so that its thread stops before the rest goes
};
