#include "PostgresLeaderboardStore.h"

#include <algorithm>
#include <future>
#include <limits>
#include <numeric>
#include <random>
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

// Whether the day's row moved, the name it is shown under and the account's best: the rows of
// the statement's snapshot, before its own writes, hence the greater of the two.
constexpr const char* kUpsertScore = R"sql(
WITH daily AS (
    INSERT INTO daily_scores (game, day, account_id, score, submission)
    VALUES ($1, $2, $3, $4, $5)
    ON CONFLICT (game, day, account_id) DO UPDATE
    SET score = excluded.score, submission = excluded.submission
    WHERE excluded.score > daily_scores.score
    RETURNING 1),
best AS (
    INSERT INTO best_scores (game, account_id, score) VALUES ($1, $3, $4)
    ON CONFLICT (game, account_id) DO UPDATE SET score = excluded.score
    WHERE excluded.score > best_scores.score)
SELECT EXISTS (SELECT 1 FROM daily), (SELECT name FROM players WHERE account_id = $3),
       GREATEST($4, (SELECT score FROM best_scores WHERE game = $1 AND account_id = $3))
)sql";

constexpr const char* kUpsertPlayer =
    "INSERT INTO players (account_id, name, name_key) VALUES ($1, $2, $3) "
    "ON CONFLICT (account_id) DO UPDATE SET name = excluded.name, name_key = excluded.name_key";

constexpr const char* kNextSubmissions =
    "SELECT n FROM (SELECT nextval('submission_order') AS n FROM generate_series(1, $1::int)) s "
    "ORDER BY n";

constexpr const char* kSelectName = "SELECT name FROM players WHERE account_id = $1";

constexpr const char* kSelectBest =
    "SELECT score FROM best_scores WHERE game = $1 AND account_id = $2";

constexpr const char* kNotify = "SELECT pg_notify($1, $2)";

// A board straight from the database, for while its copy in memory loads: the best rows and
// the account's own day and best; kind 0 is a board row, 1 the account's day (its submission
// in the last column), 2 its best.
constexpr const char* kSelectBoard = R"sql(
SELECT 0 AS kind, t.place, t.account_id, p.name, t.score, 0::bigint
FROM (SELECT account_id, score, row_number() OVER (ORDER BY score DESC, submission) AS place
      FROM daily_scores WHERE game = $1 AND day = $2
      ORDER BY score DESC, submission LIMIT $4) t
LEFT JOIN players p ON p.account_id = t.account_id
UNION ALL
SELECT 1, 0, NULL, NULL, d.score, d.submission
FROM daily_scores d WHERE d.game = $1 AND d.day = $2 AND d.account_id = $3
UNION ALL
SELECT 2, 0, NULL, NULL, b.score, 0
FROM best_scores b WHERE b.game = $1 AND b.account_id = $3
ORDER BY 1, 2
)sql";

// The rows ahead of an account are ranges of the index: higher scores, in parts counted side
// by side (a day of a million players is tens of milliseconds to count in one), and earlier
// submissions of the same score.
constexpr const char* kCountScores =
    "SELECT count(*) FROM daily_scores WHERE game = $1 AND day = $2 AND score > $3 "
    "AND score <= $4";
constexpr const char* kCountTied =
    "SELECT count(*) FROM daily_scores WHERE game = $1 AND day = $2 AND score = $3 "
    "AND submission < $4";
constexpr std::int64_t kRankParts = 4;

constexpr const char* kSelectDay =
    "SELECT d.account_id, p.name, d.score, d.submission, b.score FROM daily_scores d "
    "LEFT JOIN players p ON p.account_id = d.account_id "
    "LEFT JOIN best_scores b ON b.game = d.game AND b.account_id = d.account_id "
    "WHERE d.game = $1 AND d.day = $2";

// PostgreSQL refuses payloads of 8,000 bytes or more.
constexpr std::size_t kMaxPayload = 7000;
// How long a commit that renamed waits for its own announcement to come back: past it the
// names show late, which is better than a writer stuck while the feed reconnects.
constexpr auto kMarkWait = std::chrono::milliseconds(2000);

std::string RandomID() {
    std::random_device random;
    std::string id;
    for (int i = 0; i < 4; ++i)
        id += std::to_string(random());
    return id;
}

enum BoardColumn { kindColumn, placeColumn, accountColumn, nameColumn, scoreColumn, lastColumn };

}  // namespace

PostgresLeaderboardStore::PostgresLeaderboardStore(const std::string& address, int readers)
    : address_(address),
      writerID_(RandomID()),
      writer_(address),
      readers_([address] { return std::make_unique<PostgresConnection>(address); },
               static_cast<std::size_t>(readers)),
      boards_([this](const std::string& game, const std::string& day,
                     DailyBoard& board) { LoadBoard(game, day, board); },
              [this](const std::string& game, const std::string& day, const std::string& accountID,
                     int rowLimit,
                     Board& board) { ReadDirect(game, day, accountID, rowLimit, board); }),
      feed_(address, boards_, writerID_),
      writes_(*this) {
    writer_.Execute(kSchema);
    // Enough for the first read's counts; a connection takes milliseconds to open.
    readers_.Open(static_cast<std::size_t>(kRankParts));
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
    Board board;
    boards_.Read(game, day, accountID, rowLimit, board);
    if (board.rank == 0) {
        // not on the day's board, so its best is not in memory
        board.bestScore = readers_.With([&](PostgresConnection& db) -> std::int64_t {
            auto result = db.Run(kSelectBest, {game, accountID});
            return result.Rows() > 0 ? result.Int(0, 0) : 0;
        });
    }
    return board;
}

void PostgresLeaderboardStore::ReadDirect(const std::string& game, const std::string& day,
                                          const std::string& accountID, int rowLimit,
                                          Board& board) {
    auto result = readers_.With([&](PostgresConnection& db) {
        return db.Run(kSelectBoard, {game, day, accountID, std::to_string(std::max(rowLimit, 0))});
    });
    std::optional<DailyBoard::Place> place;
    for (int row = 0; row < result.Rows(); ++row) {
        switch (result.Int(row, kindColumn)) {
            case 0:
                board.rows.push_back({result.Text(row, accountColumn).value_or(""),
                                      result.Text(row, nameColumn), result.Int(row, scoreColumn)});
                break;
            case 1:
                place = {result.Int(row, scoreColumn), result.Int(row, lastColumn)};
                break;
            default:
                board.bestScore = result.Int(row, scoreColumn);
        }
    }
    if (place) {
        board.score = place->score;
        std::int64_t highest = board.rows.empty() ? std::numeric_limits<std::int64_t>::max()
                                                  : board.rows.front().score;
        board.rank = static_cast<std::int32_t>(1 + CountAhead(game, day, *place, highest));
    }
}

// The parts are counted on reader connections of their own, one of them on this thread.
std::int64_t PostgresLeaderboardStore::CountAhead(const std::string& game, const std::string& day,
                                                  DailyBoard::Place place, std::int64_t highest) {
    auto count = [&](const char* sql, std::int64_t from, std::int64_t to) {
        return readers_.With([&](PostgresConnection& db) {
            return db.Run(sql, {game, day, std::to_string(from), std::to_string(to)}).Int(0, 0);
        });
    };
    std::int64_t span = highest > place.score ? highest - place.score : 0;
    std::int64_t parts =
        span >= kRankParts && highest != std::numeric_limits<std::int64_t>::max() ? kRankParts : 1;
    std::vector<std::future<std::int64_t>> counted;
    for (std::int64_t part = 1; part < parts; ++part) {
        std::int64_t from = place.score + span * part / parts;
        std::int64_t to = part + 1 == parts ? highest : place.score + span * (part + 1) / parts;
        counted.push_back(std::async(std::launch::async, count, kCountScores, from, to));
    }
    std::int64_t ahead =
        count(kCountScores, place.score, parts == 1 ? highest : place.score + span / parts) +
        count(kCountTied, place.score, place.submission);
    for (auto& part : counted)
        ahead += part.get();
    return ahead;
}

// On a connection of its own, not one of the readers': a day of a million players streams for
// seconds.
void PostgresLeaderboardStore::LoadBoard(const std::string& game, const std::string& day,
                                         DailyBoard& board) {
    PostgresConnection db(address_);
    db.Stream(kSelectDay, {game, day}, [&](const PostgresConnection::Result& row) {
        board.Put(row.Text(0, 0).value_or(""), {row.Int(0, 2), row.Int(0, 3)}, row.Text(0, 1),
                  row.Int(0, 4));
    });
}

// The boards in memory take the scores at once, since a score only rises and the order its
// changes arrive in does not matter; names do, so a commit that renamed waits until the feed
// has brought its own announcement back, in commit order with everyone else's.
std::vector<LeaderboardStore::Naming> PostgresLeaderboardStore::Commit(
    std::span<const StoreWrite> batch) {
    writer_.Reconnect();
    std::vector<Naming> outcomes(batch.size(), Naming::Named);
    std::vector<BoardChange> changes;
    bool renamed = false;
    writer_.Execute("BEGIN");
    try {
        ApplyAll(batch, outcomes, changes);
        renamed = std::any_of(changes.begin(), changes.end(), [](const BoardChange& change) {
            return change.kind == BoardChange::Kind::Name;
        });
        Announce(changes, renamed);
        writer_.Execute("COMMIT");
    } catch (...) {
        try {
            writer_.Execute("ROLLBACK");
        } catch (const std::exception&) {
            // the failure itself is what the callers need to hear about
        }
        throw;
    }
    for (const BoardChange& change : changes) {
        if (change.kind == BoardChange::Kind::Score)
            boards_.Put(change.game, change.day, change.accountID, change.place, change.name,
                        change.best);
    }
    if (renamed)
        feed_.AwaitMark(marks_, kMarkWait);
    return outcomes;
}

void PostgresLeaderboardStore::Announce(std::vector<BoardChange>& changes, bool renamed) {
    if (renamed) {
        BoardChange mark;
        mark.kind = BoardChange::Kind::Mark;
        mark.writer = writerID_;
        mark.mark = ++marks_;
        changes.push_back(std::move(mark));
    }
    for (const std::string& payload : BoardChange::Encode(changes, kMaxPayload))
        writer_.Run(kNotify, {BoardChangeFeed::kChannel, payload});
}

// Submission numbers follow the order the writes came in; the rows are then written in key
// order, so that two processes committing at once take their row locks in the same order
// and do not deadlock.
void PostgresLeaderboardStore::ApplyAll(std::span<const StoreWrite> batch,
                                        std::vector<Naming>& outcomes,
                                        std::vector<BoardChange>& changes) {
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
            Apply(*write, submissionOf[i], changes);
        } else if ((outcomes[i] = Apply(std::get<NameWrite>(batch[i]))) == Naming::Named) {
            const auto& write = std::get<NameWrite>(batch[i]);
            BoardChange change;
            change.kind = BoardChange::Kind::Name;
            change.accountID = write.accountID;
            change.name = write.name;
            changes.push_back(std::move(change));
        }
    }
}

void PostgresLeaderboardStore::Apply(const ScoreWrite& write, std::int64_t submission,
                                     std::vector<BoardChange>& changes) {
    auto result =
        writer_.Run(kUpsertScore, {write.game, write.day, write.accountID,
                                   std::to_string(write.score), std::to_string(submission)});
    if (result.Text(0, 0) != "t")
        return;
    BoardChange change;
    change.game = write.game;
    change.day = write.day;
    change.accountID = write.accountID;
    change.place = {write.score, submission};
    change.name = result.Text(0, 1);
    change.best = result.Int(0, 2);
    changes.push_back(std::move(change));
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
