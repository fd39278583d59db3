#include "PostgresLeaderboardStore.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <tuple>
#include <variant>

namespace {

// Taken under an advisory lock: processes starting together would otherwise race on CREATE.
constexpr const char* kSchema = R"sql(
BEGIN;
SELECT pg_advisory_xact_lock(7262372);
CREATE TABLE IF NOT EXISTS players (
    account_id TEXT PRIMARY KEY,
    name TEXT NOT NULL,
    name_key TEXT NOT NULL UNIQUE
);
CREATE TABLE IF NOT EXISTS daily_scores (
    game TEXT NOT NULL,
    day TEXT NOT NULL,
    account_id TEXT NOT NULL,
    score BIGINT NOT NULL,
    submission BIGINT NOT NULL,
    PRIMARY KEY (game, day, account_id)
);
CREATE INDEX IF NOT EXISTS daily_scores_rank ON daily_scores (game, day, score DESC, submission);
CREATE TABLE IF NOT EXISTS best_scores (
    game TEXT NOT NULL,
    account_id TEXT NOT NULL,
    score BIGINT NOT NULL,
    PRIMARY KEY (game, account_id)
);
CREATE SEQUENCE IF NOT EXISTS submission_order;
COMMIT;
)sql";

constexpr const char* kUpsertScore = R"sql(
WITH daily AS (
    INSERT INTO daily_scores (game, day, account_id, score, submission)
    VALUES ($1, $2, $3, $4, $5)
    ON CONFLICT (game, day, account_id) DO UPDATE
    SET score = excluded.score, submission = excluded.submission
    WHERE excluded.score > daily_scores.score)
INSERT INTO best_scores (game, account_id, score) VALUES ($1, $3, $4)
ON CONFLICT (game, account_id) DO UPDATE SET score = excluded.score
WHERE excluded.score > best_scores.score
)sql";

constexpr const char* kUpsertPlayer =
    "INSERT INTO players (account_id, name, name_key) VALUES ($1, $2, $3) "
    "ON CONFLICT (account_id) DO UPDATE SET name = excluded.name, name_key = excluded.name_key";

constexpr const char* kNextSubmissions =
    "SELECT n FROM (SELECT nextval('submission_order') AS n FROM generate_series(1, $1::int)) s "
    "ORDER BY n";

constexpr const char* kSelectName = "SELECT name FROM players WHERE account_id = $1";

// The best rows and the account's own line in one statement, so both come from one snapshot.
// The rank counts the rows ahead as two ranges of the index (higher scores, then earlier
// submissions of the same score); kind 0 is a board row, 1 the account's day, 2 its best.
constexpr const char* kSelectBoard = R"sql(
SELECT 0 AS kind, t.place, t.account_id, p.name, t.score, 0::bigint
FROM (SELECT account_id, score, row_number() OVER (ORDER BY score DESC, submission) AS place
      FROM daily_scores WHERE game = $1 AND day = $2
      ORDER BY score DESC, submission LIMIT $4) t
LEFT JOIN players p ON p.account_id = t.account_id
UNION ALL
SELECT 1, 0, NULL, NULL, d.score,
       CASE WHEN d.score IS NULL THEN 0 ELSE 1
           + (SELECT count(*) FROM daily_scores o
              WHERE o.game = $1 AND o.day = $2 AND o.score > d.score)
           + (SELECT count(*) FROM daily_scores o
              WHERE o.game = $1 AND o.day = $2 AND o.score = d.score
              AND o.submission < d.submission) END
FROM (SELECT 1) one
LEFT JOIN daily_scores d ON d.game = $1 AND d.day = $2 AND d.account_id = $3
UNION ALL
SELECT 2, 0, NULL, NULL, b.score, 0
FROM (SELECT 1) one
LEFT JOIN best_scores b ON b.game = $1 AND b.account_id = $3
ORDER BY 1, 2
)sql";

enum BoardColumn { kindColumn, placeColumn, accountColumn, nameColumn, scoreColumn, rankColumn };

}  // namespace

PostgresLeaderboardStore::PostgresLeaderboardStore(const std::string& address, int readers)
    : writer_(address),
      readers_([address] { return std::make_unique<PostgresConnection>(address); },
               static_cast<std::size_t>(readers)),
      writes_(*this) {
    writer_.Execute(kSchema);
}

PostgresLeaderboardStore::~PostgresLeaderboardStore() = default;

std::optional<std::string> PostgresLeaderboardStore::PlayerName(const std::string& accountID) {
    return readers_.With([&](PostgresConnection& db) {
        auto result = db.Run(kSelectName, {accountID});
        return result.Rows() > 0 ? result.Text(0, 0) : std::nullopt;
    });
}

void PostgresLeaderboardStore::Write(StoreWrite write, WriteDone done) {
    writes_.Write(std::move(write), std::move(done));
}

LeaderboardStore::Board PostgresLeaderboardStore::ReadBoard(const std::string& game,
                                                            const std::string& day,
                                                            const std::string& accountID,
                                                            int rowLimit) {
    auto result = readers_.With([&](PostgresConnection& db) {
        return db.Run(kSelectBoard, {game, day, accountID, std::to_string(rowLimit)});
    });
    Board board;
    for (int row = 0; row < result.Rows(); ++row) {
        switch (result.Int(row, kindColumn)) {
            case 0:
                board.rows.push_back({result.Text(row, accountColumn).value_or(""),
                                      result.Text(row, nameColumn), result.Int(row, scoreColumn)});
                break;
            case 1:
                board.score = result.Int(row, scoreColumn);
                board.rank = static_cast<std::int32_t>(result.Int(row, rankColumn));
                break;
            default:
                board.bestScore = result.Int(row, scoreColumn);
        }
    }
    return board;
}

std::vector<LeaderboardStore::Naming> PostgresLeaderboardStore::Commit(
    std::span<const StoreWrite> batch) {
    writer_.Reconnect();
    std::vector<Naming> outcomes(batch.size(), Naming::Named);
    writer_.Execute("BEGIN");
    try {
        ApplyAll(batch, outcomes);
        writer_.Execute("COMMIT");
    } catch (...) {
        try {
            writer_.Execute("ROLLBACK");
        } catch (const std::exception&) {
            // the failure itself is what the callers need to hear about
        }
        throw;
    }
    return outcomes;
}

// Submission numbers follow the order the writes came in; the rows are then written in key
// order, so that two processes committing at once take their row locks in the same order
// and do not deadlock.
void PostgresLeaderboardStore::ApplyAll(std::span<const StoreWrite> batch,
                                        std::vector<Naming>& outcomes) {
    auto submissions = TakeSubmissions(
        static_cast<std::size_t>(std::count_if(batch.begin(), batch.end(), [](const StoreWrite& w) {
            return std::holds_alternative<ScoreWrite>(w);
        })));
    std::vector<std::int64_t> submissionOf(batch.size(), 0);
    for (std::size_t i = 0, next = 0; i < batch.size(); ++i) {
        if (std::holds_alternative<ScoreWrite>(batch[i])) {
            submissionOf[i] = submissions.at(next++);
        }
    }
    using LockKey = std::tuple<int, std::string_view, std::string_view, std::string_view>;
    auto lockOrder = [&](std::size_t i) -> LockKey {
        if (auto* write = std::get_if<ScoreWrite>(&batch[i])) {
            return {0, write->game, write->day, write->accountID};
        }
        const auto& write = std::get<NameWrite>(batch[i]);
        return {1, write.accountID, write.key, {}};
    };
    std::vector<std::size_t> order(batch.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return lockOrder(a) < lockOrder(b); });
    for (std::size_t i : order) {
        if (auto* write = std::get_if<ScoreWrite>(&batch[i])) {
            writer_.Run(kUpsertScore,
                        {write->game, write->day, write->accountID, std::to_string(write->score),
                         std::to_string(submissionOf[i])});
        } else {
            outcomes[i] = Apply(std::get<NameWrite>(batch[i]));
        }
    }
}

std::vector<std::int64_t> PostgresLeaderboardStore::TakeSubmissions(std::size_t count) {
    std::vector<std::int64_t> numbers;
    if (count == 0) {
        return numbers;
    }
    auto result = writer_.Run(kNextSubmissions, {std::to_string(count)});
    for (int row = 0; row < result.Rows(); ++row) {
        numbers.push_back(result.Int(row, 0));
    }
    return numbers;
}

// A name another account holds fails its own savepoint only, not the batch around it.
LeaderboardStore::Naming PostgresLeaderboardStore::Apply(const NameWrite& write) {
    writer_.Execute("SAVEPOINT naming");
    try {
        writer_.Run(kUpsertPlayer, {write.accountID, write.name, write.key});
    } catch (const PostgresConnection::Error& error) {
        if (error.state != PostgresConnection::kUniqueViolation) {
            throw;
        }
        writer_.Execute("ROLLBACK TO SAVEPOINT naming");
        return Naming::Taken;
    }
    writer_.Execute("RELEASE SAVEPOINT naming");
    return Naming::Named;
}
