#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "BoardCache.h"
#include "BoardChange.h"
#include "BoardChangeFeed.h"
#include "ConnectionPool.h"
#include "GroupCommitWriter.h"
#include "LeaderboardStore.h"
#include "PostgresConnection.h"

// The store in a PostgreSQL database that several server processes share. One writer
// connection behind the group-commit writer, a pool of read connections, and the recent daily
// boards in memory as in the SQLite store. Each commit announces what it changed (NOTIFY, in
// the same transaction, so only once it is durable) and every process applies the changes of
// all of them to its boards. Submission order comes from one database sequence, so ties are
// broken the same way whichever process took the score.
class PostgresLeaderboardStore : public LeaderboardStore, private GroupCommitWriter::Target {
  public:
    PostgresLeaderboardStore(const std::string& address, int readers);
    ~PostgresLeaderboardStore() override;

    std::optional<std::string> PlayerName(const std::string& accountID) override;
    void Write(StoreWrite write, WriteDone done) override;
    Board ReadBoard(const std::string& game, const std::string& day, const std::string& accountID,
                    int rowLimit) override;

  private:
    // The score writes of a batch as the values of one statement, and its answer as changes.
    class ScoreRows {
      public:
        // `order`: the places in `batch` of its score writes, in key order.
        ScoreRows(std::span<const StoreWrite> batch, std::span<const std::size_t> order);
        bool Empty() const { return winners_.empty(); }
        PostgresConnection::Parameters Parameters() const;
        void Follow(const PostgresConnection::Result& moved,
                    std::vector<BoardChange>& changes) const;

      private:
        const ScoreWrite& At(std::size_t i) const;

        std::span<const StoreWrite> batch_;
        std::vector<std::size_t> winners_;  // one write per row, in key order
        // the highest score of each game and account among the winners
        std::map<std::pair<std::string_view, std::string_view>, std::int64_t> bests_;
    };

    std::vector<Naming> Commit(std::span<const StoreWrite> writes) override;
    std::vector<Naming> CommitToDatabase(std::span<const StoreWrite> writes);
    void ApplyAll(std::span<const StoreWrite> writes, std::vector<Naming>& outcomes,
                  std::vector<BoardChange>& changes);
    Naming Apply(const NameWrite& write);
    void AnnounceAndCommit(std::vector<BoardChange>& changes, bool renamed);
    void LoadBoard(const std::string& game, const std::string& day, DailyBoard& board);
    void ReadDirect(const std::string& game, const std::string& day, const std::string& accountID,
                    int rowLimit, Board& board);
    std::int32_t Rank(const std::string& game, const std::string& day, DailyBoard::Place place);
    void KeepSchema();
    void BuildSummary();

    std::string address_;
    std::string writerID_;  // tells this process's marks from the others'
    std::uint64_t marks_ = 0;
    PostgresConnection writer_;
    ConnectionPool<PostgresConnection> readers_;
    BoardCache boards_;
    BoardChangeFeed feed_;
    std::string firstSlot_;     // of the rank summary, the one this process tries first
    GroupCommitWriter writes_;  // last, so that its thread stops before the rest goes
};
