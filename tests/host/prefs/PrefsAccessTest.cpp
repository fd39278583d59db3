/*
 * Checks what a preferences store does when its file is locked, write-protected, owned by someone
 * else or damaged, and when a commit fails. File modes mean nothing to root, so the store is
 * opened in a forked child that has dropped its rights, and what it saw comes back through a pipe.
 * The parent arranges the file beforehand, then compares the child's report with the bytes on
 * disk. A second forked process plays the other program that holds a database lock.
 */
#include <fstream>
#include <functional>

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host/prefs/PrefsStore.h"
#include "tests/support/TempDir.h"

using host::PrefsStore;
namespace fs = std::filesystem;

namespace {

// The seeded and the written amount differ, so the number on disk tells whether the player's write
// landed.
constexpr int kSeededCoins = 41;
constexpr int kWrittenCoins = 42;

// What the player's process saw of its store.
struct Observed {
    // -1 stands for coins that could not be read. The struct holds plain values only because it
    // crosses a pipe as raw bytes; a string or pointer member would not survive that.
    int coins = -1;
    bool persistent = false;
    bool notice = false;
    bool movedAside = false;
    bool claimsSaved = false;
};

// Root ignores file modes, so a player's process gives itself up to "nobody" when it runs as
// root; an ordinary user is a player already.
bool IsRoot() {
    return geteuid() == 0;
}

std::pair<uid_t, gid_t> Player() {
    const passwd* nobody = getpwnam("nobody");
    // Without a "nobody" entry the customary id 65534 is used for both user and group.
    return nobody ? std::pair{nobody->pw_uid, nobody->pw_gid} : std::pair{65534u, 65534u};
}

void BecomePlayer() {
    if (!IsRoot())
        return;
    const auto [uid, gid] = Player();
    // Order matters: the groups go first and the user id last, because once the user id is given
    // up the process may no longer change its groups. Going on with root's rights would make the
    // permission cases meaningless, so a failure ends the child.
    if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)
        _exit(99);
}

void GiveToPlayer(const fs::path& path) {
    if (IsRoot()) {
        // A file made by root would otherwise be foreign to the player, and even the healthy case
        // would be read-only.
        const auto [uid, gid] = Player();
        ASSERT_EQ(chown(path.c_str(), uid, gid), 0) << path;
    }
}

// Runs `work` in a child process as the player and hands back what it wrote into `result`.
template <typename Result>
Result AsPlayer(const std::function<Result()>& work) {
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    const pid_t child = fork();
    if (child == 0) {
        // The child keeps just the write end, the parent just the read end. Result must be
        // trivially copyable, since its bytes are sent as they lie in memory.
        close(ends[0]);
        BecomePlayer();
        const Result result = work();
        // _exit leaves without running the test program's exit handlers or flushing its copied
        // output buffers a second time. Objects local to `work` have already been destroyed by
        // now.
        _exit(write(ends[1], &result, sizeof result) == sizeof result ? 0 : 1);
    }
    // With the parent's copy of the write end closed, a child that dies early gives end of file
    // below instead of a read that hangs.
    close(ends[1]);
    Result result{};
    EXPECT_EQ(read(ends[0], &result, sizeof result), static_cast<ssize_t>(sizeof result));
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the player's process failed";
    return result;
}

// Opens the store as the player would, then spends some coins.
Observed OpenAndSpend(const fs::path& file) {
    PrefsStore store(file);
    Observed seen;
    // Everything up to the write describes the store as it was opened; only claimsSaved describes
    // it after the commit.
    seen.coins = store.GetInt("coins", -1);
    seen.persistent = store.IsPersistent();
    seen.notice = !store.NothingKeptNotice().empty();
    seen.movedAside = store.MovedAside().has_value();
    store.SetInt("coins", kWrittenCoins);
    store.Commit();
    // Both parts are needed: a store without a file also has nothing pending after a commit, yet
    // has saved nothing.
    seen.claimsSaved = store.IsPersistent() && !store.HasPendingWrites();
    return seen;
}

// In write-ahead logging BEGIN EXCLUSIVE alone still lets others read; the exclusive locking mode,
// set before the first access, shuts readers out as well.
constexpr const char* kLockEveryone =
    "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM prefs;";
// Takes the write lock but leaves readers free, so the disk can still be inspected while the lock
// is held.
constexpr const char* kLockWriters = "BEGIN IMMEDIATE;";

// Another program holding the store locked (with `lockSql`) until released.
class Locker {
  public:
    Locker(const fs::path& file, const char* lockSql, bool asPlayer) {
        // Two pipes: `locked` tells the parent whether the lock was taken, `release` tells the
        // child when to let go.
        int locked[2], release[2];
        EXPECT_EQ(pipe(locked), 0);
        EXPECT_EQ(pipe(release), 0);
        pid_ = fork();
        if (pid_ == 0) {
            close(locked[0]);
            // Needed for the release to work: the child waits for end of file on this pipe, which
            // cannot come while it holds a write end itself.
            close(release[1]);
            if (asPlayer)
                BecomePlayer();
            sqlite3* db = nullptr;
            sqlite3_open(file.c_str(), &db);
            const int rc = sqlite3_exec(db, lockSql, nullptr, nullptr, nullptr);
            const char ok = rc == SQLITE_OK ? 1 : 0;
            (void)!write(locked[1], &ok, 1);
            // Nothing is ever written here; the read returns once the last copy of the write end
            // is closed.
            char ignored;
            (void)!read(release[0], &ignored, 1);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            _exit(0);
        }
        close(locked[1]);
        close(release[0]);
        release_ = release[1];
        char ok = 0;
        // Blocks until the child has tried for the lock, so the caller never races ahead of it.
        EXPECT_EQ(read(locked[0], &ok, 1), 1);
        EXPECT_EQ(ok, 1) << "the locker could not take the lock";
        close(locked[0]);
    }
    // Lets go after `delayMicros`, from a helper process, while the caller waits on the store.
    void ReleaseLater(useconds_t delayMicros) {
        // The helper inherits the write end, and the parent closes its own copy at once. The
        // locker therefore sees end of file when the helper exits, while the parent is free to
        // open the store.
        if (fork() == 0) {
            usleep(delayMicros);
            _exit(0);  // closing the inherited end releases the locker
        }
        close(release_);
        // Marks the end as closed, so the destructor does not close the same number again.
        release_ = -1;
    }
    ~Locker() {
        if (release_ >= 0)
            close(release_);
        // Waiting for the locker to exit means the lock is gone once the destructor returns.
        waitpid(pid_, nullptr, 0);
    }

  private:
    pid_t pid_ = -1;
    int release_ = -1;
};

// The coins as they lie on disk, read without the store.
int CoinsOnDisk(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_stmt* row = nullptr;
    // Stays -1 when opening, preparing or finding the row fails. The two clean-up calls below
    // accept null handles, so they run on each of these paths.
    int coins = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'coins'", -1, &row, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(row) == SQLITE_ROW)
        coins = sqlite3_column_int(row, 0);
    sqlite3_finalize(row);
    sqlite3_close(db);
    return coins;
}

// Loaded: values read and writes kept. LoadedReadOnly: values read, writes not kept. NotLoaded:
// neither. SetAside: the file is renamed and a fresh, writable store begins.
enum class Outcome { Loaded, LoadedReadOnly, NotLoaded, SetAside };
enum class Lock { None, Briefly, ForGood };

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<fs::path> AsideFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with("prefs.sqlite3.corrupt-"))
            found.push_back(entry.path());
    }
    return found;
}

// Replaces the store with a table that allows NULLs, holding `row`.
void LooseTableWith(const fs::path& file, const char* row) {
    // SQLite lets a TEXT PRIMARY KEY hold NULL unless the column says NOT NULL, which is what
    // makes the NULL key case possible. The sound coins row stands beside the bad one, and the
    // expected -1 shows that the whole file is set aside, not just the bad row.
    fs::remove(file);
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    const std::string sql =
        "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind TEXT, value);"
        "INSERT INTO prefs VALUES ('coins', 'int', 41);"
        "INSERT INTO prefs VALUES " +
        std::string(row);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    GiveToPlayer(file);
}

// Leaves the log of a writer killed after its commit: the coins live only in the -wal file.
void KilledWriterWith(const fs::path& file, int coins) {
    AsPlayer<int>([&] {
        // Never destroyed: the child ends without the checkpoint a clean close makes.
        auto* store = new PrefsStore(file);
        store->SetInt("coins", coins);
        store->Commit();
        return 0;
    });
    // If the log were empty, the case would be testing an ordinary read-only file.
    ASSERT_GT(fs::file_size(file.string() + "-wal"), 0u);
}

struct StoreCase {
    const char* what;
    // Runs in the parent after the file is seeded and handed to the player, and before its bytes
    // are recorded.
    std::function<void(const fs::path& dir, const fs::path& file)> arrange;
    Outcome expected;
    // What the player must read on opening; -1 where nothing can be loaded or the store starts
    // afresh.
    int coins = kSeededCoins;
    Lock lock = Lock::None;
    bool needsRoot = false;
};

}  // namespace

TEST(PrefsAccess, AStoreThatCannotBeWrittenIsReadAndNeverRenamedNorReportedSaved) {
    const auto nothing = [](const fs::path&, const fs::path&) {};
    const std::vector<StoreCase> cases = {
        {"healthy", nothing, Outcome::Loaded},
        {"locked by another program for a moment", nothing, Outcome::Loaded, kSeededCoins,
         Lock::Briefly},
        {"locked by another program for good", nothing, Outcome::NotLoaded, -1, Lock::ForGood},
        {"read-only file", [](const auto&, const auto& f) { fs::permissions(f, fs::perms(0444)); },
         Outcome::LoadedReadOnly},
        {"read-only folder",
         [](const auto& d, const auto&) { fs::permissions(d, fs::perms(0555)); },
         Outcome::LoadedReadOnly},
        {"file of another user, readable",
         [](const auto&, const auto& f) { ASSERT_EQ(chown(f.c_str(), 0, 0), 0); },
         Outcome::LoadedReadOnly, kSeededCoins, Lock::None, true},
        {"file of another user, private",
         [](const auto&, const auto& f) {
             ASSERT_EQ(chown(f.c_str(), 0, 0), 0);
             fs::permissions(f, fs::perms(0600));
         },
         Outcome::NotLoaded, -1, Lock::None, true},
        {"read-only log of a killed run",
         [](const auto&, const auto& f) {
             // 43 differs from the seeded 41, so reading 43 proves that the log was read and not
             // just the main file.
             KilledWriterWith(f, 43);
             fs::permissions(f.string() + "-wal", fs::perms(0444));
         },
         Outcome::LoadedReadOnly, 43},
        {"a NULL kind", [](const auto&, const auto& f) { LooseTableWith(f, "('k', NULL, 1)"); },
         Outcome::SetAside, -1},
        {"a NULL key", [](const auto&, const auto& f) { LooseTableWith(f, "(NULL, 'int', 1)"); },
         Outcome::SetAside, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && !IsRoot()) {
            std::cout << "[ SKIPPED  ] " << c.what
                      << ": only root can hand a file to another user\n";
            continue;
        }
        TempDir temp;
        const fs::path dir = temp.path() / "data";
        const fs::path file = PrefsStore::FileIn(dir);
        {
            // No explicit commit: the coins reach the file when the store is destroyed at the end
            // of this block.
            PrefsStore seed(file);
            seed.SetInt("coins", kSeededCoins);
        }
        GiveToPlayer(dir);
        GiveToPlayer(file);
        c.arrange(dir, file);
        // Taken after the arrangement, so for the damaged cases these are the damaged bytes that
        // must turn up in the renamed file.
        const std::string before = Bytes(file);

        std::optional<Locker> locker;
        if (c.lock != Lock::None)
            locker.emplace(file, kLockEveryone, true);
        if (c.lock == Lock::Briefly)
            locker->ReleaseLater(300'000);
        const Observed seen = AsPlayer<Observed>([&] { return OpenAndSpend(file); });
        // Ends the locker before the file is inspected; a lock held for good would keep
        // CoinsOnDisk out too.
        locker.reset();
        // Gives back write access to the folder, without which its entries could not be deleted
        // afterwards.
        fs::permissions(dir, fs::perms(0755));

        EXPECT_EQ(seen.coins, c.coins);
        const auto aside = AsideFiles(dir);
        if (c.expected == Outcome::SetAside) {
            EXPECT_TRUE(seen.movedAside && seen.persistent);
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_TRUE(Bytes(aside[0]) == before) << "the damaged bytes are kept";
        } else {
            EXPECT_TRUE(aside.empty()) << "a healthy file was moved aside";
            EXPECT_FALSE(seen.movedAside);
        }
        // A store set aside counts as keeping: its replacement is writable, so it must be
        // persistent, give no notice and really save 42.
        const bool keeps = c.expected == Outcome::Loaded || c.expected == Outcome::SetAside;
        EXPECT_EQ(seen.persistent, keeps);
        EXPECT_EQ(seen.notice, !keeps) << "the player is told when nothing will be kept";
        EXPECT_EQ(seen.claimsSaved, keeps);
        if (!keeps) {
            EXPECT_TRUE(Bytes(file) == before) << "a store that cannot be written is left alone";
        }
        if (seen.claimsSaved) {
            EXPECT_EQ(CoinsOnDisk(file), kWrittenCoins) << "reported saved, so on disk";
        }
    }
}

TEST(PrefsAccess, AWriteThatFailsKeepsItsChangesAndIsRetriedUntilItLands) {
    TempDir temp;
    const fs::path file = PrefsStore::FileIn(temp.path());
    PrefsStore store(file);
    store.SetInt("coins", kSeededCoins);
    // Puts 41 on disk before the lock is taken, giving the failed commits a known value to leave
    // untouched.
    store.Commit();
    {
        Locker otherWriter(file, kLockWriters, false);
        EXPECT_EQ(store.TakePlayerNotice(), "") << "nothing failed yet";
        store.SetInt("coins", kWrittenCoins);
        store.Commit();
        // The second attempt fails like the first, and the change must still be pending after
        // both.
        store.Commit();
        EXPECT_TRUE(store.HasPendingWrites()) << "a failed write is not reported saved";
        EXPECT_EQ(CoinsOnDisk(file), kSeededCoins);
        // The player hears of it once, however often the retries fail.
        EXPECT_TRUE(store.TakePlayerNotice().starts_with("Progress cannot be saved: "));
        store.Commit();
        EXPECT_EQ(store.TakePlayerNotice(), "");
    }
    // The block's end has waited for the locker to exit, so this commit finds the lock free and
    // carries the 42 kept since the first attempt, without a new SetInt.
    store.Commit();
    EXPECT_FALSE(store.HasPendingWrites());
    EXPECT_EQ(CoinsOnDisk(file), kWrittenCoins);
}
