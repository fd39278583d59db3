#include "PostgresLeaderboardStore.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <numeric>
#include <random>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <variant>

#include <spdlog/spdlog.h>

#include "ScoreBuckets.h"

namespace {

constexpr const char* kSchema = R"sql(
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
CREATE TABLE IF NOT EXISTS schema_versions (
    part TEXT PRIMARY KEY,
    version BIGINT NOT NULL
);
)sql";

// The rank summary: players per score bucket of each day, kept by triggers in the transaction
// of every change to daily_scores, whoever makes it. Each writing transaction counts in a slot
// of its own (see kClaimSlot), so writers of several processes never wait on each other's
// bucket rows nor lock them in opposite orders; a bucket's players are the sum over its slots.
// Its version says which bucket definition the counts follow; a database without it (made
// before the summary, or by another definition) has it rebuilt on open, with the scores
// locked against writers meanwhile.
constexpr const char* kSummaryPart = "daily_score_counts";
constexpr const char* kSelectSummaryVersion = "SELECT version FROM schema_versions WHERE part = $1";
constexpr const char* kSetSummaryVersion =
    "INSERT INTO schema_versions (part, version) VALUES ($1, $2) "
    "ON CONFLICT (part) DO UPDATE SET version = excluded.version";

// A row trigger, so that a score that does not move its bucket (most writes) costs nothing;
// writes of other connections (the database's own tools, say) count in slot -1.
std::string SummarySchema() {
    std::string count =
        " ON CONFLICT (game, day, bucket, slot) DO UPDATE SET players = "
        "daily_score_counts.players + excluded.players;\n";
    return R"sql(
LOCK TABLE daily_scores IN SHARE MODE;
DROP TRIGGER IF EXISTS daily_score_counts_insert ON daily_scores;
DROP TRIGGER IF EXISTS daily_score_counts_update ON daily_scores;
DROP TRIGGER IF EXISTS daily_score_counts_delete ON daily_scores;
DROP TABLE IF EXISTS daily_score_counts;
CREATE TABLE daily_score_counts (
    game TEXT NOT NULL,
    day TEXT NOT NULL,
    bucket BIGINT NOT NULL,
    slot INTEGER NOT NULL,
    players BIGINT NOT NULL,
    PRIMARY KEY (game, day, bucket, slot)
);
INSERT INTO daily_score_counts (game, day, bucket, slot, players)
SELECT game, day, )sql" +
           ScoreBuckets::Sql("score") + R"sql(, -1, count(*) FROM daily_scores GROUP BY 1, 2, 3;
CREATE OR REPLACE FUNCTION daily_score_counts_follow() RETURNS trigger LANGUAGE plpgsql AS $body$
DECLARE
    writer_slot integer := coalesce(nullif(current_setting('umbra.count_slot', true), '')::integer, -1);
BEGIN
    IF TG_OP <> 'INSERT' THEN
        INSERT INTO daily_score_counts (game, day, bucket, slot, players)
        VALUES (OLD.game, OLD.day, )sql" +
           ScoreBuckets::Sql("OLD.score") + ", writer_slot, -1)" + count + R"sql(
    END IF;
    IF TG_OP <> 'DELETE' THEN
        INSERT INTO daily_score_counts (game, day, bucket, slot, players)
        VALUES (NEW.game, NEW.day, )sql" +
           ScoreBuckets::Sql("NEW.score") + ", writer_slot, 1)" + count + R"sql(
    END IF;
    RETURN NULL;
END
$body$;
CREATE TRIGGER daily_score_counts_insert AFTER INSERT ON daily_scores
    FOR EACH ROW EXECUTE FUNCTION daily_score_counts_follow();
CREATE TRIGGER daily_score_counts_update AFTER UPDATE ON daily_scores FOR EACH ROW
    WHEN (OLD.game IS DISTINCT FROM NEW.game OR OLD.day IS DISTINCT FROM NEW.day OR )sql" +
           ScoreBuckets::Sql("OLD.score") + " <> " + ScoreBuckets::Sql("NEW.score") + R"sql()
    EXECUTE FUNCTION daily_score_counts_follow();
CREATE TRIGGER daily_score_counts_delete AFTER DELETE ON daily_scores
    FOR EACH ROW EXECUTE FUNCTION daily_score_counts_follow();
)sql";
}

// Claims the first free slot from $1 for the transaction's counts: the slot is held until the
// transaction ends, so no two transactions that run at once count in the same one.
constexpr const char* kClaimSlot =
    "SELECT set_config('umbra.count_slot', s::text, true) FROM (SELECT (i + $1::int) % 64 AS s "
    "FROM generate_series(0, 63) i) slots WHERE pg_try_advisory_xact_lock(7262373, s) LIMIT 1";

// A batch's scores in one statement, at most one row per key, in key order (the order the rows
// are locked in). The scores take their submission numbers in the order the writes came in
// ($5, their places in the batch). Returned: for each row moved, the place of its write, its
// submission, the name it is shown under and the best before the statement. The name and the
// best are looked up row by row: a join planned while the tables were small would scan them
// whole once they are not, and the plan is kept for as long as the connection.
constexpr const char* kUpsertScores = R"sql(
WITH given AS (
    SELECT g.*, row_number() OVER (ORDER BY g.arrival) AS nth
    FROM unnest($1::text[], $2::text[], $3::text[], $4::bigint[], $5::bigint[])
        AS g (game, day, account_id, score, arrival)),
numbers AS (
    SELECT n, row_number() OVER (ORDER BY n) AS nth
    FROM (SELECT nextval('submission_order') AS n FROM given) taken),
daily AS (
    INSERT INTO daily_scores (game, day, account_id, score, submission)
    SELECT g.game, g.day, g.account_id, g.score, n.n FROM given g JOIN numbers n ON n.nth = g.nth
    ORDER BY g.game, g.day, g.account_id
    ON CONFLICT (game, day, account_id) DO UPDATE
    SET score = excluded.score, submission = excluded.submission
    WHERE excluded.score > daily_scores.score
    RETURNING game, day, account_id, submission),
best AS (
    INSERT INTO best_scores (game, account_id, score)
    SELECT * FROM unnest($6::text[], $7::text[], $8::bigint[])
    ON CONFLICT (game, account_id) DO UPDATE SET score = excluded.score
    WHERE excluded.score > best_scores.score)
SELECT g.arrival, d.submission,
       (SELECT p.name FROM players p WHERE p.account_id = d.account_id),
       (SELECT b.score FROM best_scores b WHERE b.game = d.game AND b.account_id = d.account_id)
FROM daily d JOIN given g ON g.game = d.game AND g.day = d.day AND g.account_id = d.account_id
)sql";

constexpr const char* kUpsertPlayer =
    "INSERT INTO players (account_id, name, name_key) VALUES ($1, $2, $3) "
    "ON CONFLICT (account_id) DO UPDATE SET name = excluded.name, name_key = excluded.name_key";

constexpr const char* kSelectName = "SELECT name FROM players WHERE account_id = $1";

constexpr const char* kSelectBest =
    "SELECT score FROM best_scores WHERE game = $1 AND account_id = $2";

constexpr const char* kNotify = "SELECT pg_notify($1, $2)";

// A board straight from the database, for while its copy in memory loads: the best rows and
// the account's own day and best; kind 0 is a board row, 1 the account's day (its submission
// in the last column), 2 its best. Names are looked up row by row, as in kUpsertScores.
constexpr const char* kSelectBoard = R"sql(
SELECT 0 AS kind, t.place, t.account_id,
       (SELECT p.name FROM players p WHERE p.account_id = t.account_id), t.score, 0::bigint
FROM (SELECT account_id, score, row_number() OVER (ORDER BY score DESC, submission) AS place
      FROM daily_scores WHERE game = $1 AND day = $2
      ORDER BY score DESC, submission LIMIT $4) t
UNION ALL
SELECT 1, 0, NULL, NULL, d.score, d.submission
FROM daily_scores d WHERE d.game = $1 AND d.day = $2 AND d.account_id = $3
UNION ALL
SELECT 2, 0, NULL, NULL, b.score, 0
FROM best_scores b WHERE b.game = $1 AND b.account_id = $3
ORDER BY 1, 2
)sql";

// The rank of an account: the players of the buckets above its score's, then the rows ahead of
// it in its own bucket, two ranges of the index (higher scores, then earlier submissions of the
// same score).
constexpr const char* kSelectRank =
    "SELECT 1 + coalesce((SELECT sum(players) FROM daily_score_counts WHERE game = $1 AND "
    "day = $2 AND bucket > $3), 0) + (SELECT count(*) FROM daily_scores WHERE game = $1 AND "
    "day = $2 AND score > $4 AND score <= $5) + (SELECT count(*) FROM daily_scores WHERE "
    "game = $1 AND day = $2 AND score = $4 AND submission < $6)";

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
      firstSlot_(std::to_string(std::random_device{}() % 64)),
      writes_(*this) {
    KeepSchema();
    // A first read does not wait for a connection to open.
    readers_.Open(1);
}

// Under an advisory lock: processes starting together would otherwise race on CREATE.
void PostgresLeaderboardStore::KeepSchema() {
    writer_.Execute("BEGIN; SELECT pg_advisory_xact_lock(7262372)");
    try {
        writer_.Execute(kSchema);
        auto version = writer_.Run(kSelectSummaryVersion, {kSummaryPart});
        if (version.Rows() == 0 || version.Int(0, 0) != ScoreBuckets::kVersion)
            BuildSummary();
    } catch (...) {
        writer_.Execute("ROLLBACK");
        throw;
    }
    writer_.Execute("COMMIT");
}

void PostgresLeaderboardStore::BuildSummary() {
    auto start = std::chrono::steady_clock::now();
    writer_.Execute(SummarySchema().c_str());
    writer_.Run(kSetSummaryVersion, {kSummaryPart, std::to_string(ScoreBuckets::kVersion)});
    auto took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);
    spdlog::info("built the rank summary of the daily scores in {:.0f} ms", took.count());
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
        board.rank = Rank(game, day, *place);
    }
}

std::int32_t PostgresLeaderboardStore::Rank(const std::string& game, const std::string& day,
                                            DailyBoard::Place place) {
    std::int64_t bucket = ScoreBuckets::Of(place.score);
    auto result = readers_.With([&](PostgresConnection& db) {
        return db.Run(kSelectRank, {game, day, std::to_string(bucket), std::to_string(place.score),
                                    std::to_string(ScoreBuckets::Highest(bucket)),
                                    std::to_string(place.submission)});
    });
    return static_cast<std::int32_t>(result.Int(0, 0));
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

// A score that the day's board in memory already holds at least would change nothing, and
// most scores of a day do not beat the player's own: those skip the database, which would
// lock their rows and so make the commit wait for the disk. The rest are committed.
std::vector<LeaderboardStore::Naming> PostgresLeaderboardStore::Commit(
    std::span<const StoreWrite> batch) {
    std::vector<std::size_t> needed;
    for (std::size_t i = 0; i < batch.size(); ++i) {
        auto* score = std::get_if<ScoreWrite>(&batch[i]);
        if (!score ||
            !boards_.HoldsAtLeast(score->game, score->day, score->accountID, score->score))
            needed.push_back(i);
    }
    if (needed.size() == batch.size())
        return CommitToDatabase(batch);
    std::vector<Naming> outcomes(batch.size(), Naming::Named);
    if (needed.empty())
        return outcomes;
    std::vector<StoreWrite> writes;
    for (std::size_t i : needed)
        writes.push_back(batch[i]);
    auto committed = CommitToDatabase(writes);
    for (std::size_t k = 0; k < needed.size(); ++k)
        outcomes[needed[k]] = committed.at(k);
    return outcomes;
}

// The boards in memory take the scores at once, since a score only rises and the order its
// changes arrive in does not matter; names do, so a commit that renamed waits until the feed
// has brought its own announcement back, in commit order with everyone else's. The statements
// go in pipelines, so that a commit costs a few round trips however many scores it holds.
std::vector<LeaderboardStore::Naming> PostgresLeaderboardStore::CommitToDatabase(
    std::span<const StoreWrite> batch) {
    writer_.Reconnect();
    std::vector<Naming> outcomes(batch.size(), Naming::Named);
    std::vector<BoardChange> changes;
    bool renamed = false;
    try {
        ApplyAll(batch, outcomes, changes);
        renamed = std::any_of(changes.begin(), changes.end(), [](const BoardChange& change) {
            return change.kind == BoardChange::Kind::Name;
        });
        AnnounceAndCommit(changes, renamed);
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

void PostgresLeaderboardStore::AnnounceAndCommit(std::vector<BoardChange>& changes, bool renamed) {
    if (renamed) {
        BoardChange mark;
        mark.kind = BoardChange::Kind::Mark;
        mark.writer = writerID_;
        mark.mark = ++marks_;
        changes.push_back(std::move(mark));
    }
    std::vector<PostgresConnection::Statement> statements;
    for (std::string& payload : BoardChange::Encode(changes, kMaxPayload))
        statements.push_back({kNotify, {BoardChangeFeed::kChannel, std::move(payload)}});
    statements.push_back({"COMMIT", {}});
    writer_.RunAll(statements);
}

// The rows are written in key order, so that two processes committing at once take their row
// locks in the same order and do not deadlock. Scores sort before names. The transaction opens
// and the scores go in one round trip.
void PostgresLeaderboardStore::ApplyAll(std::span<const StoreWrite> batch,
                                        std::vector<Naming>& outcomes,
                                        std::vector<BoardChange>& changes) {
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
    auto names = std::find_if(order.begin(), order.end(), [&](std::size_t i) {
        return std::holds_alternative<NameWrite>(batch[i]);
    });
    ScoreRows scores(batch, std::span(order.begin(), names));
    std::vector<PostgresConnection::Statement> opening{{"BEGIN", {}}, {kClaimSlot, {firstSlot_}}};
    if (!scores.Empty())
        opening.push_back({kUpsertScores, scores.Parameters()});
    auto results = writer_.RunAll(opening);
    if (!scores.Empty())
        scores.Follow(results.back(), changes);
    for (std::size_t i : std::span(names, order.end())) {
        const auto& write = std::get<NameWrite>(batch[i]);
        if ((outcomes[i] = Apply(write)) == Naming::Named) {
            BoardChange change;
            change.kind = BoardChange::Kind::Name;
            change.accountID = write.accountID;
            change.name = write.name;
            changes.push_back(std::move(change));
        }
    }
}

// Of several writes to one row only the first of the highest scores can stand, as when they
// are applied one after the other: a score replaces only a strictly lower one.
PostgresLeaderboardStore::ScoreRows::ScoreRows(std::span<const StoreWrite> batch,
                                               std::span<const std::size_t> order)
    : batch_(batch) {
    auto sameRow = [](const ScoreWrite& a, const ScoreWrite& b) {
        return a.game == b.game && a.day == b.day && a.accountID == b.accountID;
    };
    for (std::size_t i : order) {
        if (!winners_.empty() && sameRow(At(winners_.back()), At(i))) {
            if (At(i).score > At(winners_.back()).score)
                winners_.back() = i;
        } else {
            winners_.push_back(i);
        }
    }
    for (std::size_t i : winners_) {
        auto [at, added] = bests_.try_emplace({At(i).game, At(i).accountID}, At(i).score);
        if (!added)
            at->second = std::max(at->second, At(i).score);
    }
}

const ScoreWrite& PostgresLeaderboardStore::ScoreRows::At(std::size_t i) const {
    return std::get<ScoreWrite>(batch_[i]);
}

PostgresConnection::Parameters PostgresLeaderboardStore::ScoreRows::Parameters() const {
    std::vector<std::string_view> games, days, accounts, bestGames, bestAccounts;
    std::vector<std::int64_t> scores, arrivals, bestScores;
    for (std::size_t i : winners_) {
        games.push_back(At(i).game);
        days.push_back(At(i).day);
        accounts.push_back(At(i).accountID);
        scores.push_back(At(i).score);
        arrivals.push_back(static_cast<std::int64_t>(i));
    }
    for (const auto& [key, score] : bests_) {
        bestGames.push_back(key.first);
        bestAccounts.push_back(key.second);
        bestScores.push_back(score);
    }
    return {PostgresConnection::TextArray(games),        PostgresConnection::TextArray(days),
            PostgresConnection::TextArray(accounts),     PostgresConnection::IntArray(scores),
            PostgresConnection::IntArray(arrivals),      PostgresConnection::TextArray(bestGames),
            PostgresConnection::TextArray(bestAccounts), PostgresConnection::IntArray(bestScores)};
}

// The rows the statement moved, as changes for the boards in memory and the feed.
void PostgresLeaderboardStore::ScoreRows::Follow(const PostgresConnection::Result& moved,
                                                 std::vector<BoardChange>& changes) const {
    for (int row = 0; row < moved.Rows(); ++row) {
        auto arrival = static_cast<std::size_t>(moved.Int(row, 0));
        if (arrival >= batch_.size() || !std::holds_alternative<ScoreWrite>(batch_[arrival]))
            throw std::runtime_error("the database answered for a score it was not given");
        const ScoreWrite& write = At(arrival);
        BoardChange change;
        change.game = write.game;
        change.day = write.day;
        change.accountID = write.accountID;
        change.place = {write.score, moved.Int(row, 1)};
        change.name = moved.Text(row, 2);
        change.best = std::max(moved.Int(row, 3), bests_.at({write.game, write.accountID}));
        changes.push_back(std::move(change));
    }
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
