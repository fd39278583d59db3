#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ConnectionPool.h"
#include "GroupCommitWriter.h"
#include "LeaderboardStore.h"
#include "PostgresConnection.h"

// The store in a PostgreSQL database that several server processes share: it keeps nothing in
// memory between requests. One writer connection behind the group-commit writer, a pool of
// read connections. Submission order comes from one database sequence, so ties are broken
// the same way whichever process took the score.
class PostgresLeaderboardStore : public LeaderboardStore, private GroupCommitWriter::Target {
  public:
    PostgresLeaderboardStore(const std::string& address, int readers);
    ~PostgresLeaderboardStore() override;

    std::optional<std::string> PlayerName(const std::string& accountID) override;
    void Write(StoreWrite write, WriteDone done) override;
    Board ReadBoard(const std::string& game, const std::string& day, const std::string& accountID,
                    int rowLimit) override;

  private:
    std::vector<Naming> Commit(std::span<const StoreWrite> writes) override;
    void ApplyAll(std::span<const StoreWrite> writes, std::vector<Naming>& outcomes);
    std::vector<std::int64_t> TakeSubmissions(std::size_t count);
    Naming Apply(const NameWrite& write);

    PostgresConnection writer_;
    ConnectionPool<PostgresConnection> readers_;
    GroupCommitWriter writes_;  // last, so that its thread stops before the rest goes
};
