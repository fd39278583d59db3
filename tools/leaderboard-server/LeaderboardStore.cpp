#include "LeaderboardStore.h"

#include <sqlite3.h>

#include <stdexcept>

namespace {

constexpr const char* schema = R"sql(
CREATE TABLE IF NOT EXISTS players (
    account_id TEXT PRIMARY KEY,
    name TEXT NOT NULL,
    name_key TEXT NOT NULL UNIQUE
);
CREATE TABLE IF NOT EXISTS daily_scores (
    game TEXT NOT NULL,
    day TEXT NOT NULL,
    account_id TEXT NOT NULL,
    score INTEGER NOT NULL,
    submission INTEGER NOT NULL,
    PRIMARY KEY (game, day, account_id)
);
CREATE INDEX IF NOT EXISTS daily_scores_rank ON daily_scores (game, day, score DESC, submission);
CREATE TABLE IF NOT EXISTS best_scores (
    game TEXT NOT NULL,
    account_id TEXT NOT NULL,
    score INTEGER NOT NULL,
    PRIMARY KEY (game, account_id)
);
)sql";

}  // namespace

// A prepared statement with bound parameters, finalized on scope exit.
class LeaderboardStore::Statement {
  public:
    Statement(sqlite3* db, const char* sql) : db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string("sqlite prepare: ") + sqlite3_errmsg(db));
        }
    }
    ~Statement() { sqlite3_finalize(statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, const std::string& text) {
        sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int index, std::int64_t value) {
        sqlite3_bind_int64(statement, index, value);
        return *this;
    }
    // True while a row is available.
    bool Step() {
        int status = sqlite3_step(statement);
        if (status == SQLITE_ROW) {
            return true;
        }
        if (status != SQLITE_DONE) {
            throw std::runtime_error(std::string("sqlite step: ") + sqlite3_errmsg(db));
        }
        return false;
    }
    // Like Step, but a constraint violation gives false instead of throwing.
    bool StepUnlessConstraint() {
        int status = sqlite3_step(statement);
        if ((status & 0xFF) == SQLITE_CONSTRAINT) {
            return false;
        }
        if (status != SQLITE_DONE && status != SQLITE_ROW) {
            throw std::runtime_error(std::string("sqlite step: ") + sqlite3_errmsg(db));
        }
        return true;
    }
    std::int64_t Int(int column) { return sqlite3_column_int64(statement, column); }
    std::optional<std::string> Text(int column) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        if (text == nullptr) {
            return std::nullopt;
        }
        return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
    }

  private:
    sqlite3* db;
    sqlite3_stmt* statement = nullptr;
};

LeaderboardStore::LeaderboardStore(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        std::string error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + path + ": " + error);
    }
    sqlite3_busy_timeout(db, 5000);
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=NORMAL");
    Execute(schema);
    Statement last(db, "SELECT IFNULL(MAX(submission), 0) FROM daily_scores");
    last.Step();
    lastSubmission = last.Int(0);
}

LeaderboardStore::~LeaderboardStore() {
    sqlite3_close(db);
}

void LeaderboardStore::Execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string text = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("sqlite: " + text);
    }
}

std::int64_t LeaderboardStore::NextSubmissionOrder() {
    return ++lastSubmission;
}

std::optional<std::string> LeaderboardStore::PlayerName(const std::string& accountID) {
    std::lock_guard lock(mutex);
    Statement query(db, "SELECT name FROM players WHERE account_id = ?1");
    query.Bind(1, accountID);
    return query.Step() ? query.Text(0) : std::nullopt;
}

LeaderboardStore::Naming LeaderboardStore::SetPlayerName(const std::string& accountID,
                                                         const std::string& name,
                                                         const std::string& key) {
    std::lock_guard lock(mutex);
    Statement upsert(db,
                     "INSERT INTO players (account_id, name, name_key) VALUES (?1, ?2, ?3) "
                     "ON CONFLICT (account_id) DO UPDATE SET name = excluded.name, "
                     "name_key = excluded.name_key");
    upsert.Bind(1, accountID).Bind(2, name).Bind(3, key);
    return upsert.StepUnlessConstraint() ? Naming::Named : Naming::Taken;
}

void LeaderboardStore::SubmitScore(const std::string& game, const std::string& day,
                                   const std::string& accountID, std::int64_t score) {
    std::lock_guard lock(mutex);
    Execute("BEGIN");
    try {
        Statement daily(db,
                        "INSERT INTO daily_scores (game, day, account_id, score, submission) "
                        "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (game, day, account_id) DO UPDATE "
                        "SET score = excluded.score, submission = excluded.submission "
                        "WHERE excluded.score > daily_scores.score");
        daily.Bind(1, game)
            .Bind(2, day)
            .Bind(3, accountID)
            .Bind(4, score)
            .Bind(5, NextSubmissionOrder());
        daily.Step();
        Statement best(db,
                       "INSERT INTO best_scores (game, account_id, score) VALUES (?1, ?2, ?3) "
                       "ON CONFLICT (game, account_id) DO UPDATE SET score = excluded.score "
                       "WHERE excluded.score > best_scores.score");
        best.Bind(1, game).Bind(2, accountID).Bind(3, score);
        best.Step();
        Execute("COMMIT");
    } catch (...) {
        Execute("ROLLBACK");
        throw;
    }
}

LeaderboardStore::Board LeaderboardStore::ReadBoard(const std::string& game, const std::string& day,
                                                    const std::string& accountID, int rowLimit) {
    std::lock_guard lock(mutex);
    Board board;
    Statement rows(db,
                   "SELECT d.account_id, p.name, d.score FROM daily_scores d "
                   "LEFT JOIN players p ON p.account_id = d.account_id "
                   "WHERE d.game = ?1 AND d.day = ?2 ORDER BY d.score DESC, d.submission ASC "
                   "LIMIT ?3");
    rows.Bind(1, game).Bind(2, day).Bind(3, static_cast<std::int64_t>(rowLimit));
    while (rows.Step()) {
        board.rows.push_back({rows.Text(0).value_or(""), rows.Text(1), rows.Int(2)});
    }
    Statement own(db,
                  "SELECT d.score, 1 + (SELECT COUNT(*) FROM daily_scores o WHERE o.game = d.game "
                  "AND o.day = d.day AND (o.score > d.score OR (o.score = d.score AND "
                  "o.submission < d.submission))) FROM daily_scores d "
                  "WHERE d.game = ?1 AND d.day = ?2 AND d.account_id = ?3");
    own.Bind(1, game).Bind(2, day).Bind(3, accountID);
    if (own.Step()) {
        board.score = own.Int(0);
        board.rank = static_cast<std::int32_t>(own.Int(1));
    }
    Statement best(db, "SELECT score FROM best_scores WHERE game = ?1 AND account_id = ?2");
    best.Bind(1, game).Bind(2, accountID);
    if (best.Step()) {
        board.bestScore = best.Int(0);
    }
    return board;
}
