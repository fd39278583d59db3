#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Players and daily boards, behind one interface for every backend. Safe to call from many
// threads at once. A write returns once it is committed, so an answer built after it is
// durable; concurrent writes share commits.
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

    // A PostgreSQL store for a "postgresql://" or "postgres://" address, otherwise a SQLite
    // file at that path. `readers` caps the read connections kept open at once.
    static std::unique_ptr<LeaderboardStore> Open(const std::string& address, int readers);
    static bool IsPostgresAddress(const std::string& address);

    virtual ~LeaderboardStore() = default;

    virtual std::optional<std::string> PlayerName(const std::string& accountID) = 0;
    // `key` is the case-folded name; another account holding the same key refuses it.
    virtual Naming SetPlayerName(const std::string& accountID, const std::string& name,
                                 const std::string& key) = 0;
    // Keeps the better of the stored and the new score for that day, and the best ever; a
    // score only replaces a strictly lower one, so ties keep the earlier submission.
    virtual void SubmitScore(const std::string& game, const std::string& day,
                             const std::string& accountID, std::int64_t score) = 0;
    virtual Board ReadBoard(const std::string& game, const std::string& day,
                            const std::string& accountID, int rowLimit) = 0;
};
