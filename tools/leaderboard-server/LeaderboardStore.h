#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// Players and daily boards in one SQLite file (WAL). Safe to call from several threads: one
// connection, one lock. Every statement is prepared with bound parameters.
class LeaderboardStore {
  public:
    struct Row {
        std::string accountID;
        std::optional<std::string> playerName;
        std::int64_t score = 0;
    };

    struct Board {
        std::vector<Row> rows;       // best first, ties by earlier submission
        std::int32_t rank = 0;       // 1-based place of the account; 0 when it has no score today
        std::int64_t score = 0;      // the account's score on the board
        std::int64_t bestScore = 0;  // the account's best on any day of this game
    };

    enum class Naming { Named, Taken };

    explicit LeaderboardStore(const std::string& path);
    ~LeaderboardStore();
    LeaderboardStore(const LeaderboardStore&) = delete;
    LeaderboardStore& operator=(const LeaderboardStore&) = delete;

    std::optional<std::string> PlayerName(const std::string& accountID);
    // `key` is the case-folded name; another account holding the same key refuses it.
    Naming SetPlayerName(const std::string& accountID, const std::string& name,
                         const std::string& key);
    // Keeps the better of the stored and the new score for that day, and the best ever.
    void SubmitScore(const std::string& game, const std::string& day, const std::string& accountID,
                     std::int64_t score);
    Board ReadBoard(const std::string& game, const std::string& day, const std::string& accountID,
                    int rowLimit);

  private:
    class Statement;

    void Execute(const char* sql);
    std::int64_t NextSubmissionOrder();

    sqlite3* db = nullptr;
    std::mutex mutex;
    std::int64_t lastSubmission = 0;
};
