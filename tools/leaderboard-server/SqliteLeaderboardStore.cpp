#include "SqliteLeaderboardStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <variant>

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
)sql";

constexpr const char* kUpsertDaily =
    "INSERT INTO daily_scores (game, day, account_id, score, submission) VALUES (?1, ?2, ?3, ?4, "
    "?5) ON CONFLICT (game, day, account_id) DO UPDATE SET score = excluded.score, "
    "submission = excluded.submission WHERE excluded.score > daily_scores.score";
constexpr const char* kUpsertBest =
    "INSERT INTO best_scores (game, account_id, score) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (game, account_id) DO UPDATE SET score = excluded.score "
    "WHERE excluded.score > best_scores.score";
constexpr const char* kUpsertPlayer =
    "INSERT INTO players (account_id, name, name_key) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (account_id) DO UPDATE SET name = excluded.name, name_key = excluded.name_key";
constexpr const char* kSelectName = "SELECT name FROM players WHERE account_id = ?1";
constexpr const char* kSelectBest =
    "SELECT score FROM best_scores WHERE game = ?1 AND account_id = ?2";
// A board straight from the file, for while its copy in memory loads: the best rows, and the
// account's rank as the rows ahead of it in two ranges of the index (higher scores, then
// earlier submissions of the same score).
constexpr const char* kSelectTop =
    "SELECT d.account_id, p.name, d.score FROM daily_scores d "
    "LEFT JOIN players p ON p.account_id = d.account_id WHERE d.game = ?1 AND d.day = ?2 "
    "ORDER BY d.score DESC, d.submission LIMIT ?3";
constexpr const char* kSelectRank =
    "SELECT d.score, 1 + (SELECT count(*) FROM daily_scores o WHERE o.game = ?1 AND o.day = ?2 "
    "AND o.score > d.score) + (SELECT count(*) FROM daily_scores o WHERE o.game = ?1 AND "
    "o.day = ?2 AND o.score = d.score AND o.submission < d.submission) "
    "FROM daily_scores d WHERE d.game = ?1 AND d.day = ?2 AND d.account_id = ?3";
constexpr const char* kSelectDay =
    "SELECT d.account_id, p.name, d.score, d.submission FROM daily_scores d "
    "LEFT JOIN players p ON p.account_id = d.account_id WHERE d.game = ?1 AND d.day = ?2";

}  // namespace

SqliteLeaderboardStore::FileLock::FileLock(const std::string& path)
    : descriptor_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
    if (descriptor_ < 0) {
        throw std::runtime_error("cannot open " + path + ": " + std::strerror(errno));
    }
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
    writer_.Execute("PRAGMA journal_mode=WAL");
    // In WAL mode, NORMAL already keeps a commit when the process dies; FULL also syncs it to
    // the disk, which group commit pays once per batch.
    writer_.Execute(syncEveryCommit ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
    writer_.Execute(kSchema);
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
        db.Execute("BEGIN");
        try {
            auto top = db.Prepare(kSelectTop);
            top.Bind(1, game).Bind(2, day).Bind(3, std::int64_t{std::max(rowLimit, 0)});
            while (top.Step())
                board.rows.push_back({top.Text(0).value_or(""), top.Text(1), top.Int(2)});
            auto rank = db.Prepare(kSelectRank);
            rank.Bind(1, game).Bind(2, day).Bind(3, accountID);
            if (rank.Step()) {
                board.score = rank.Int(0);
                board.rank = static_cast<std::int32_t>(rank.Int(1));
            }
        } catch (...) {
            db.Execute("ROLLBACK");
            throw;
        }
        db.Execute("COMMIT");
    });
}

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
    for (const auto* name : named) {
        boards_.Rename(name->accountID, name->name);
    }
    return outcomes;
}

void SqliteLeaderboardStore::Apply(const ScoreWrite& write, std::vector<Placed>& placed) {
    std::int64_t submission = ++lastSubmission_;
    auto daily = writer_.Prepare(kUpsertDaily);
    daily.Bind(1, write.game)
        .Bind(2, write.day)
        .Bind(3, write.accountID)
        .Bind(4, write.score)
        .Bind(5, submission);
    daily.Step();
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

LeaderboardStore::Naming SqliteLeaderboardStore::Apply(const NameWrite& write) {
    auto upsert = writer_.Prepare(kUpsertPlayer);
    upsert.Bind(1, write.accountID).Bind(2, write.name).Bind(3, write.key);
    return upsert.StepUnlessConstraint() ? Naming::Named : Naming::Taken;
}
