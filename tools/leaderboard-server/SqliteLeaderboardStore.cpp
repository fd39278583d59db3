/*
 * Keeps players, daily scores and all-time best scores in a SQLite file and answers board reads
 * mostly from memory. Write queues a change with the group-commit writer, which calls back into
 * Commit with a batch; Commit applies it in one transaction and only then updates the boards in
 * memory. ReadBoard asks the board cache, which fills a board through LoadBoard or answers through
 * ReadDirect, both on pooled read connections. A summary table of players per score bucket, kept
 * current by triggers, spares ReadDirect from counting every better row to find a rank.
 */
#include "SqliteLeaderboardStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <variant>

#include <spdlog/spdlog.h>

#include "ScoreBuckets.h"

namespace {

// The index serves "this game's board of this day, best first" without a sort.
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
CREATE TABLE IF NOT EXISTS schema_versions (
    part TEXT PRIMARY KEY,
    version INTEGER NOT NULL
);
)sql";

// The rank summary: players per score bucket of each day, kept by triggers in the transaction
// of every change to daily_scores, whoever makes it. Its version says which bucket definition
// the counts follow; a file without it (made before the summary, or by another definition)
// has it rebuilt on open.
constexpr const char* kSummaryPart = "daily_score_counts";
constexpr const char* kSelectSummaryVersion = "SELECT version FROM schema_versions WHERE part = ?1";
constexpr const char* kSetSummaryVersion =
    "INSERT INTO schema_versions (part, version) VALUES (?1, ?2) "
    "ON CONFLICT (part) DO UPDATE SET version = excluded.version";

// Builds one trigger statement that adds `change` to the count of the bucket that `row`, OLD or
// NEW, falls in. The upsert creates the bucket's row on its first player. A bucket that empties
// keeps its row with 0 players, which adds nothing to a sum.
std::string CountPlayer(const char* row, const char* change) {
    return std::string("INSERT INTO daily_score_counts (game, day, bucket, players) VALUES (") +
           row + ".game, " + row + ".day, " + ScoreBuckets::Sql(std::string(row) + ".score") +
           ", " + change + ") ON CONFLICT (game, day, bucket) DO UPDATE SET players = players + " +
           change + ";\n";
}

// Drops and rebuilds the summary from daily_scores, then sets up its triggers. The update trigger
// fires only when a row changes game, day or bucket: a score that rises within its bucket alters
// no count, while one that moves from bucket 3 to bucket 5 takes 1 from the first and adds 1 to
// the second. The bucket expression comes from ScoreBuckets in every place, so the initial counts
// and the triggers agree.
std::string SummarySchema() {
    std::string oldBucket = ScoreBuckets::Sql("OLD.score");
    std::string newBucket = ScoreBuckets::Sql("NEW.score");
    return R"sql(
DROP TRIGGER IF EXISTS daily_score_counts_insert;
DROP TRIGGER IF EXISTS daily_score_counts_update;
DROP TRIGGER IF EXISTS daily_score_counts_delete;
DROP TABLE IF EXISTS daily_score_counts;
CREATE TABLE daily_score_counts (
    game TEXT NOT NULL,
    day TEXT NOT NULL,
    bucket INTEGER NOT NULL,
    players INTEGER NOT NULL,
    PRIMARY KEY (game, day, bucket)
) WITHOUT ROWID;
INSERT INTO daily_score_counts (game, day, bucket, players)
SELECT game, day, )sql" +
           ScoreBuckets::Sql("score") + R"sql(, count(*) FROM daily_scores GROUP BY 1, 2, 3;
CREATE TRIGGER daily_score_counts_insert AFTER INSERT ON daily_scores BEGIN
)sql" + CountPlayer("NEW", "1") +
           R"sql(END;
CREATE TRIGGER daily_score_counts_update AFTER UPDATE OF game, day, score ON daily_scores
WHEN OLD.game IS NOT NEW.game OR OLD.day IS NOT NEW.day OR )sql" +
           oldBucket + " <> " + newBucket + R"sql( BEGIN
)sql" + CountPlayer("OLD", "-1") +
           CountPlayer("NEW", "1") + R"sql(END;
CREATE TRIGGER daily_score_counts_delete AFTER DELETE ON daily_scores BEGIN
)sql" + CountPlayer("OLD", "-1") +
           "END;\n";
}

// Keeps an account's best score of the day. The comparison is strict, so a tie changes nothing and
// the earlier submission number stands: with 500 stored as submission 7, another 500 as submission
// 12 is ignored, while 501 replaces both score and number.
constexpr const char* kUpsertDaily =
    "INSERT INTO daily_scores (game, day, account_id, score, submission) VALUES (?1, ?2, ?3, ?4, "
    "?5) ON CONFLICT (game, day, account_id) DO UPDATE SET score = excluded.score, "
    "submission = excluded.submission WHERE excluded.score > daily_scores.score";
constexpr const char* kUpsertBest =
    "INSERT INTO best_scores (game, account_id, score) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (game, account_id) DO UPDATE SET score = excluded.score "
    "WHERE excluded.score > best_scores.score";
// Only a clash on account_id turns into an update, which is a player changing name. A name_key
// held by another account still violates its UNIQUE constraint, and that is how a taken name is
// noticed.
constexpr const char* kUpsertPlayer =
    "INSERT INTO players (account_id, name, name_key) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (account_id) DO UPDATE SET name = excluded.name, name_key = excluded.name_key";
constexpr const char* kSelectName = "SELECT name FROM players WHERE account_id = ?1";
constexpr const char* kSelectBest =
    "SELECT score FROM best_scores WHERE game = ?1 AND account_id = ?2";
// A board straight from the file, for while its copy in memory loads: the best rows, and the
// account's rank as the players of the buckets above its score's, then the rows ahead of it in
// its own bucket: two ranges of the index (higher scores, then earlier submissions of the same
// score).
constexpr const char* kSelectTop =
    "SELECT d.account_id, p.name, d.score FROM daily_scores d "
    "LEFT JOIN players p ON p.account_id = d.account_id WHERE d.game = ?1 AND d.day = ?2 "
    "ORDER BY d.score DESC, d.submission LIMIT ?3";
constexpr const char* kSelectPlace =
    "SELECT score, submission FROM daily_scores WHERE game = ?1 AND day = ?2 AND account_id = ?3";
// With 40 players in higher buckets, 3 better scores within the same bucket and 2 equal scores
// submitted earlier, the rank is 1 + 40 + 3 + 2 = 46. IFNULL is needed because sum over no rows is
// NULL, which would make the whole result NULL.
constexpr const char* kSelectRank =
    "SELECT 1 + IFNULL((SELECT sum(players) FROM daily_score_counts WHERE game = ?1 AND "
    "day = ?2 AND bucket > ?3), 0) + (SELECT count(*) FROM daily_scores WHERE game = ?1 AND "
    "day = ?2 AND score > ?4 AND score <= ?5) + (SELECT count(*) FROM daily_scores WHERE "
    "game = ?1 AND day = ?2 AND score = ?4 AND submission < ?6)";
constexpr const char* kSelectDay =
    "SELECT d.account_id, p.name, d.score, d.submission FROM daily_scores d "
    "LEFT JOIN players p ON p.account_id = d.account_id WHERE d.game = ?1 AND d.day = ?2";

}  // namespace

// Opens the database file itself, creating it if absent, and holds an exclusive flock on it for
// the life of the store.
SqliteLeaderboardStore::FileLock::FileLock(const std::string& path)
    : descriptor_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
    if (descriptor_ < 0) {
        throw std::runtime_error("cannot open " + path + ": " + std::strerror(errno));
    }
    // LOCK_NB makes a second server fail at once instead of waiting for the first to end.
    if (::flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor_);
        throw std::runtime_error(path + " is in use by another leaderboard server");
    }
}

// Closed only after every SQLite connection: closing a descriptor of the file would drop the
// POSIX locks SQLite holds on it.
SqliteLeaderboardStore::FileLock::~FileLock() {
    ::close(descriptor_);
}

// Member order matters here. The lock is taken before SQLite touches the file and, as the first
// member, released last. The body then finishes its work on the writer connection before any
// caller can queue a write, so the constructor and the writer thread do not use that connection
// together.
SqliteLeaderboardStore::SqliteLeaderboardStore(const std::string& path, int readers,
                                               bool syncEveryCommit)
    : lock_(path),
      writer_(path, false),
      readers_([path] { return std::make_unique<SqliteConnection>(path, true); },
               static_cast<std::size_t>(readers)),
      boards_([this](const std::string& game, const std::string& day,
                     DailyBoard& board) { LoadBoard(game, day, board); },
              [this](const std::string& game, const std::string& day, const std::string& accountID,
                     int rowLimit,
                     Board& board) { ReadDirect(game, day, accountID, rowLimit, board); }),
      writes_(*this) {
    // SQLite cannot switch to WAL inside a transaction, so this comes before KeepSummary begins
    // one.
    writer_.Execute("PRAGMA journal_mode=WAL");
    // In WAL mode, NORMAL already keeps a commit when the process dies; FULL also syncs it to
    // the disk, which group commit pays once per batch.
    writer_.Execute(syncEveryCommit ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
    writer_.Execute(kSchema);
    KeepSummary();
    // Numbering resumes after the highest stored submission: if that is 41, the next score gets
    // 42. An empty table gives 0, so the first score gets 1. Starting lower would let new scores
    // win ties against older ones.
    auto last = writer_.Prepare("SELECT IFNULL(MAX(submission), 0) FROM daily_scores");
    last.Step();
    lastSubmission_ = last.Int(0);
}

SqliteLeaderboardStore::~SqliteLeaderboardStore() = default;

std::optional<std::string> SqliteLeaderboardStore::PlayerName(const std::string& accountID) {
    return readers_.With([&](SqliteConnection& db) {
        auto query = db.Prepare(kSelectName);
        query.Bind(1, accountID);
        return query.Step() ? query.Text(0) : std::nullopt;
    });
}

void SqliteLeaderboardStore::Write(StoreWrite write, WriteDone done) {
    writes_.Write(std::move(write), std::move(done));
}

LeaderboardStore::Board SqliteLeaderboardStore::ReadBoard(const std::string& game,
                                                          const std::string& day,
                                                          const std::string& accountID,
                                                          int rowLimit) {
    Board board;
    boards_.Read(game, day, accountID, rowLimit, board);
    // The all-time best comes from the file in a query of its own, after the board, so it may
    // already include a commit the board does not show. An account with no score in this game gets
    // 0.
    board.bestScore = readers_.With([&](SqliteConnection& db) -> std::int64_t {
        auto query = db.Prepare(kSelectBest);
        query.Bind(1, game).Bind(2, accountID);
        return query.Step() ? query.Int(0) : 0;
    });
    return board;
}

// Both statements in one read transaction, so they see the same commits.
void SqliteLeaderboardStore::ReadDirect(const std::string& game, const std::string& day,
                                        const std::string& accountID, int rowLimit, Board& board) {
    readers_.With([&](SqliteConnection& db) {
        // A plain BEGIN takes no snapshot yet; the first SELECT does, and the later ones, Rank's
        // included, then read from it.
        db.Execute("BEGIN");
        try {
            auto top = db.Prepare(kSelectTop);
            // SQLite takes a negative LIMIT as no limit at all, so it is raised to 0, which
            // returns no rows.
            top.Bind(1, game).Bind(2, day).Bind(3, std::int64_t{std::max(rowLimit, 0)});
            while (top.Step())
                board.rows.push_back({top.Text(0).value_or(""), top.Text(1), top.Int(2)});
            auto place = db.Prepare(kSelectPlace);
            place.Bind(1, game).Bind(2, day).Bind(3, accountID);
            // An account without a score that day has no row here, and the board's score and rank
            // stay as they were passed in.
            if (place.Step()) {
                board.score = place.Int(0);
                board.rank = Rank(db, game, day, {place.Int(0), place.Int(1)});
            }
        } catch (...) {
            db.Execute("ROLLBACK");
            throw;
        }
        db.Execute("COMMIT");
    });
}

// Must run on the connection that read `place`, inside the same transaction, or the counts could
// belong to a different commit than the score.
std::int32_t SqliteLeaderboardStore::Rank(SqliteConnection& db, const std::string& game,
                                          const std::string& day, DailyBoard::Place place) {
    std::int64_t bucket = ScoreBuckets::Of(place.score);
    auto rank = db.Prepare(kSelectRank);
    rank.Bind(1, game)
        .Bind(2, day)
        .Bind(3, bucket)
        .Bind(4, place.score)
        .Bind(5, ScoreBuckets::Highest(bucket))
        .Bind(6, place.submission);
    // The query has no FROM at its outer level, so it yields exactly one row and the result of
    // Step needs no check.
    rank.Step();
    return static_cast<std::int32_t>(rank.Int(0));
}

// Before the first commit, so the file is never served without its summary.
void SqliteLeaderboardStore::KeepSummary() {
    // IMMEDIATE takes the write lock before the version is read, so the check and a rebuild form
    // one step. If the rebuild throws, the rollback brings back the former summary and version.
    writer_.Execute("BEGIN IMMEDIATE");
    try {
        if (SummaryVersion() != ScoreBuckets::kVersion) {
            BuildSummary();
        }
    } catch (...) {
        writer_.Execute("ROLLBACK");
        throw;
    }
    writer_.Execute("COMMIT");
}

// 0 when the file has none. The statement is done with before the summary may be rebuilt,
// which SQLite refuses while a read of the same connection is open.
std::int64_t SqliteLeaderboardStore::SummaryVersion() {
    auto version = writer_.Prepare(kSelectSummaryVersion);
    version.Bind(1, std::string(kSummaryPart));
    return version.Step() ? version.Int(0) : 0;
}

void SqliteLeaderboardStore::BuildSummary() {
    auto start = std::chrono::steady_clock::now();
    writer_.Execute(SummarySchema().c_str());
    // The version is written in the transaction that builds the counts, so a rebuild that does not
    // finish is never marked as current and is tried again on the next open.
    auto version = writer_.Prepare(kSetSummaryVersion);
    version.Bind(1, std::string(kSummaryPart)).Bind(2, ScoreBuckets::kVersion).Step();
    auto took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);
    spdlog::info("built the rank summary of the daily scores in {:.0f} ms", took.count());
}

// Rows arrive in no set order; each carries its submission number next to its score, which is what
// settles ties. A player without a stored name has a NULL name from the LEFT JOIN and is put in
// without one.
void SqliteLeaderboardStore::LoadBoard(const std::string& game, const std::string& day,
                                       DailyBoard& board) {
    readers_.With([&](SqliteConnection& db) {
        auto rows = db.Prepare(kSelectDay);
        rows.Bind(1, game).Bind(2, day);
        while (rows.Step()) {
            board.Put(rows.Text(0).value_or(""), {rows.Int(2), rows.Int(3)}, rows.Text(1));
        }
    });
}

// Returns one outcome per write, in the order of the batch. A taken name is an outcome, not an
// error: its statement alone is undone and the rest of the batch still commits. Any other failure
// rolls back the whole batch and throws before the boards in memory are touched, so they do not
// show what the file lacks. `placed` and `named` point into `batch`, which must stay alive until
// the end.
std::vector<LeaderboardStore::Naming> SqliteLeaderboardStore::Commit(
    std::span<const StoreWrite> batch) {
    std::vector<Naming> outcomes;
    std::vector<Placed> placed;
    std::vector<const NameWrite*> named;
    writer_.Execute("BEGIN IMMEDIATE");
    try {
        for (const auto& write : batch) {
            if (auto* score = std::get_if<ScoreWrite>(&write)) {
                Apply(*score, placed);
                // A score has no naming result; this entry keeps the outcomes lined up with the
                // batch.
                outcomes.push_back(Naming::Named);
            } else {
                const auto& name = std::get<NameWrite>(write);
                outcomes.push_back(Apply(name));
                if (outcomes.back() == Naming::Named) {
                    named.push_back(&name);
                }
            }
        }
        writer_.Execute("COMMIT");
    } catch (...) {
        try {
            writer_.Execute("ROLLBACK");
        } catch (const std::exception&) {
            // the failure itself is what the callers need to hear about
        }
        throw;
    }
    // In commit order, so a later write in the batch wins as it did in the file.
    for (const auto& place : placed) {
        boards_.Put(place.write->game, place.write->day, place.write->accountID, place.place,
                    place.name);
    }
    // Names follow the scores, since a score's name was read when it was applied and a later write
    // in the batch may have changed it.
    for (const auto* name : named) {
        boards_.Rename(name->accountID, name->name);
    }
    return outcomes;
}

// Runs inside Commit's transaction. The daily and all-time tables are updated independently: a
// score can improve the day without beating the player's best.
void SqliteLeaderboardStore::Apply(const ScoreWrite& write, std::vector<Placed>& placed) {
    // A number is used up even if the score improves nothing or the batch is rolled back. The gaps
    // do no harm, as only the order of the numbers counts.
    std::int64_t submission = ++lastSubmission_;
    auto daily = writer_.Prepare(kUpsertDaily);
    daily.Bind(1, write.game)
        .Bind(2, write.day)
        .Bind(3, write.accountID)
        .Bind(4, write.score)
        .Bind(5, submission);
    daily.Step();
    // Zero changes means the stored score was at least as good, so the boards need no update. This
    // must be asked before the next upsert on this connection overwrites the count.
    if (writer_.Changes() > 0) {
        auto name = writer_.Prepare(kSelectName);
        name.Bind(1, write.accountID);
        placed.push_back(
            {&write, {write.score, submission}, name.Step() ? name.Text(0) : std::nullopt});
    }
    auto best = writer_.Prepare(kUpsertBest);
    best.Bind(1, write.game).Bind(2, write.accountID).Bind(3, write.score);
    best.Step();
}

// Relies on SQLite's default handling of a constraint violation, which undoes the statement but
// leaves the transaction open for the writes that follow.
LeaderboardStore::Naming SqliteLeaderboardStore::Apply(const NameWrite& write) {
    auto upsert = writer_.Prepare(kUpsertPlayer);
    upsert.Bind(1, write.accountID).Bind(2, write.name).Bind(3, write.key);
    return upsert.StepUnlessConstraint() ? Naming::Named : Naming::Taken;
}
