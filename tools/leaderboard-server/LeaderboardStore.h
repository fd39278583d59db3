#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "StoreWrite.h"

// Players and daily boards, behind one interface for every backend. Safe to call from many
// threads at once. A write is reported done once it is committed, so an answer built after
// that is durable; concurrent writes share commits.
class LeaderboardStore {
  public:
    struct Row {
        std::string accountID;
        std::optional<std::string> playerName;
        std::int64_t score = 0;

        bool operator==(const Row&) const = default;
    };

    struct Board {
        std::vector<Row> rows;       // best first, ties by earlier submission
        std::int32_t rank = 0;       // 1-based place of the account; 0 when it has no score today
        std::int64_t score = 0;      // the account's score on the board
        std::int64_t bestScore = 0;  // the account's best on any day of this game

        bool operator==(const Board&) const = default;
    };

    enum class Naming { Named, Taken };

    // How a write ended: a failure, or its outcome (Named for scores). Called on the store's
    // writer thread, so it should hand any real work to another thread; it must not throw.
    using WriteDone = std::function<void(std::exception_ptr failure, Naming outcome)>;

    struct Settings {
        int readers = 4;  // read connections open at once, at most
        // For a SQLite file: true makes every commit reach the disk before its writes are
        // answered, so not even a power cut loses them; false still keeps them when the
        // server is killed, but not when the machine goes down. PostgreSQL commits as its
        // server is set up to.
        bool syncEveryCommit = true;
    };

    // A PostgreSQL store for a "postgresql://" or "postgres://" address, otherwise a SQLite
    // file at that path.
    static std::unique_ptr<LeaderboardStore> Open(const std::string& address, Settings settings);
    static bool IsPostgresAddress(const std::string& address);

    virtual ~LeaderboardStore() = default;

    virtual std::optional<std::string> PlayerName(const std::string& accountID) = 0;
    virtual Board ReadBoard(const std::string& game, const std::string& day,
                            const std::string& accountID, int rowLimit) = 0;
    // A name write: `key` is the case-folded name, and another account holding the same key
    // refuses it (Taken). A score write keeps the better of the stored and the new score for
    // that day, and the best ever; a score only replaces a strictly lower one, so ties keep
    // the earlier submission.
    virtual void Write(StoreWrite write, WriteDone done) = 0;

    // Write, its outcome as a future, which throws the failure.
    std::future<Naming> Queue(StoreWrite write);
    // Write, waiting for it; a failure is thrown.
    Naming SetPlayerName(const std::string& accountID, const std::string& name,
                         const std::string& key);
    void SubmitScore(const std::string& game, const std::string& day, const std::string& accountID,
                     std::int64_t score);
};
