/*
 * Covers the preferences store from the outside: values and their kinds across a reopen, when an
 * attached store commits, what becomes of a damaged file, and the static Prefs front that forwards
 * to an installed store. Most file tests write through one store and read through a second one on
 * the same path, so they see what reached the disk and not what the first holds in memory. Stores
 * built without a path live in memory only and serve where no file is needed.
 */
#include <fstream>
#include <limits>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "host/prefs/Prefs.h"
#include "host/prefs/PrefsStore.h"
#include "host/testing/TestWorld.h"
#include "tests/support/TempDir.h"

using host::PrefsStore;
using host::PrefsValue;

namespace {

std::vector<std::filesystem::path> AsideFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with("prefs.sqlite3.corrupt-"))
            found.push_back(entry.path());
    }
    return found;
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    // The temporary stream is destroyed at the end of the statement, so the bytes are flushed and
    // the file closed on return.
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST(PrefsStore, EveryKindSurvivesAReopenExactlyAndUnderItsOwnKind) {
    TempDir dir;
    const auto file = PrefsStore::FileIn(dir.path());
    // Values chosen for where storage could bend them: the ends of the int and float ranges,
    // digits in a string that must not come back as a number, quotes that would break SQL pasted
    // together from text, and a zero byte, given with its length 3 so that it is not cut off.
    const std::vector<std::pair<std::string, PrefsValue>> cases = {
        {"int max", std::numeric_limits<std::int32_t>::max()},
        {"int min", std::numeric_limits<std::int32_t>::min()},
        {"float", 0.126f},
        {"float tiny", std::numeric_limits<float>::denorm_min()},
        {"float huge", -std::numeric_limits<float>::max()},
        {"empty", std::string()},
        {"decimal", std::string("9223372036854775807")},
        {"hostile", std::string("x'); DROP TABLE prefs; --")},
        {"unicode", std::string("Nacht \xE2\x80\xAF 3 \xF0\x9F\x8C\x99")},
        {"nul inside", std::string("a\0b", 3)},
        {"Upgrade Level", 3},
        {"it's \"quoted\"", 1},
    };
    {
        // Never committed by hand; closing the store at the end of the block has to save
        // everything.
        PrefsStore store(file);
        for (const auto& [key, value] : cases)
            store.Set(key, value);
    }
    PrefsStore reopened(file);
    ASSERT_TRUE(reopened.IsPersistent());
    // Equal counts rule out keys that were merged, dropped or added on the way.
    EXPECT_EQ(reopened.Values().size(), cases.size());
    for (const auto& [key, value] : cases)
        EXPECT_EQ(reopened.Get(key), value) << key;
}

TEST(PrefsStore, ReadsGiveTheDefaultForAnAbsentKeyOrAnotherKind) {
    PrefsStore store;
    store.SetInt("i", 7);
    // Text made of digits is still text: GetInt below gives the default 4, not 12. Likewise the
    // int 7 is not converted when read as a float or a string.
    store.SetString("s", "12");
    EXPECT_EQ(store.GetInt("absent"), 0);
    EXPECT_EQ(store.GetInt("absent", 1), 1);
    EXPECT_EQ(store.GetFloat("absent"), 0.0f);
    EXPECT_EQ(store.GetString("absent"), "");
    EXPECT_EQ(store.GetFloat("i", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("i", "d"), "d");
    EXPECT_EQ(store.GetInt("s", 4), 4);
    EXPECT_EQ(store.GetInt("i", 4), 7);
}

TEST(PrefsStore, DeletesAndKindChangesReachTheFile) {
    TempDir dir;
    const auto file = PrefsStore::FileIn(dir.path());
    {
        PrefsStore store(file);
        store.SetInt("gone", 1);
        store.SetInt("changes kind", 1);
        store.SetInt("set then deleted", 1);
        // Puts the first values on disk, so the changes that follow must remove or replace stored
        // rows rather than merely cancel pending writes.
        store.Commit();
        store.DeleteKey("gone");
        store.SetString("changes kind", "now text");
        // Delete, set and delete again within one commit: the last call wins, so the key must be
        // gone.
        store.DeleteKey("set then deleted");
        store.SetInt("set then deleted", 2);
        store.DeleteKey("set then deleted");
    }
    PrefsStore reopened(file);
    EXPECT_FALSE(reopened.HasKey("gone"));
    EXPECT_FALSE(reopened.HasKey("set then deleted"));
    EXPECT_EQ(reopened.Get("changes kind"), PrefsValue(std::string("now text")));
}

TEST(PrefsStore, AttachedStoreCommitsAtTheEndOfAFrameThatWrote) {
    TempDir dir;
    host::testing::TestWorld world;
    PrefsStore store(PrefsStore::FileIn(dir.path()));
    store.AttachTo(world.engine());
    // A frame without writes comes first, so the commit below belongs to the frame that wrote.
    world.Frames(1);

    store.SetInt("k", 5);
    EXPECT_TRUE(store.HasPendingWrites());
    world.Frames(1);
    EXPECT_FALSE(store.HasPendingWrites());
    // Opened while the first store is still alive, so the value cannot have been saved by that
    // store's closing.
    PrefsStore reader(PrefsStore::FileIn(dir.path()));
    EXPECT_EQ(reader.GetInt("k"), 5);
}

TEST(PrefsStore, AttachedStoreCommitsOnFocusLossPauseAndQuitOnly) {
    struct Case {
        const char* what;
        std::function<void(host::Engine&)> raise;
        bool commits;
    };
    const std::vector<Case> cases = {
        {"focus lost", [](host::Engine& e) { e.focusChanged.Raise(false); }, true},
        {"focus gained", [](host::Engine& e) { e.focusChanged.Raise(true); }, false},
        {"paused", [](host::Engine& e) { e.pauseChanged.Raise(true); }, true},
        {"resumed", [](host::Engine& e) { e.pauseChanged.Raise(false); }, false},
        {"quitting", [](host::Engine& e) { e.Shutdown(); }, true},
    };
    for (const auto& c : cases) {
        host::testing::TestWorld world;
        // Needs no file: a commit clears the pending writes of an in-memory store too, and that is
        // what is observed.
        PrefsStore store;
        store.AttachTo(world.engine());
        store.SetInt("k", 1);
        // No frame is run in this test, so the commit at a frame's end cannot hide a missing
        // reaction to the event.
        c.raise(world.engine());
        EXPECT_EQ(store.HasPendingWrites(), !c.commits) << c.what;
    }
}

// What fails here is a listener left behind on the engine that ended first, or on the store that
// did: AddressSanitizer reports the use after free (the sanitizer build is the one that runs the
// tests). The store still works on its own afterwards.
TEST(PrefsStore, EngineAndStoreMayEndInEitherOrder) {
    {
        host::testing::TestWorld world;
        {
            PrefsStore store;
            store.AttachTo(world.engine());
        }
        // The store is gone by now; raising the event and running frames would call into it if a
        // listener had stayed behind.
        world.engine().focusChanged.Raise(false);
        world.Frames(2);
    }
    // Declared outside the block so that it outlives the world, the opposite order to the one
    // above.
    PrefsStore store;
    {
        host::testing::TestWorld world;
        store.AttachTo(world.engine());
        world.Frames(1);
    }
    store.SetInt("k", 1);
    store.Commit();
    EXPECT_FALSE(store.HasPendingWrites());
    EXPECT_EQ(store.GetInt("k"), 1);
}

TEST(PrefsStore, ADamagedFileIsMovedAsideAndAFreshStoreStarts) {
    const std::string validHeader = "SQLite format 3";
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> damage;
    };
    const std::vector<Case> cases = {
        {"garbage", [](const auto& f) { WriteFile(f, "this is not a database\n\x01\x02\x03"); }},
        {"header then garbage",
         [&](const auto& f) { WriteFile(f, validHeader + std::string(4096, '\x7f')); }},
        {"cut in half",
         [](const auto& f) {
             {
                 PrefsStore store(f);
                 // 2000 values of 100 characters make about 200,000 bytes, so halving the file
                 // cuts away pages that hold data.
                 for (int i = 0; i < 2000; ++i)
                     store.SetString("key" + std::to_string(i), std::string(100, 'x'));
             }
             // A leftover log could supply pages that the cut removes, so both side files are
             // deleted first; removing an absent one does no harm.
             std::filesystem::remove(f.string() + "-wal");
             std::filesystem::remove(f.string() + "-shm");
             std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2);
         }},
        {"a database of another shape",
         [](const auto& f) {
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             // A sound database whose prefs table lacks the expected columns, so noticing it takes
             // more than a look at the file's header.
             sqlite3_exec(db, "CREATE TABLE prefs (a INTEGER); INSERT INTO prefs VALUES (1);",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const auto file = PrefsStore::FileIn(dir.path());
        c.damage(file);
        // Read before the store opens the file, because opening is what renames it.
        const std::string damagedBytes = ReadFile(file);

        PrefsStore store(file);
        EXPECT_TRUE(store.IsPersistent()) << c.what;
        EXPECT_TRUE(store.Values().empty()) << c.what;
        const auto aside = AsideFiles(dir.path());
        // Stops the test here if nothing was moved, since aside[0] is used next.
        ASSERT_EQ(aside.size(), 1u) << c.what;
        EXPECT_EQ(store.MovedAside(), aside[0]) << c.what;
        EXPECT_TRUE(ReadFile(aside[0]) == damagedBytes) << c.what << ": the damaged bytes are kept";

        store.SetInt("fresh", 1);
        store.Commit();
        PrefsStore reopened(file);
        EXPECT_EQ(reopened.GetInt("fresh"), 1) << c.what;
        // Still one: reopening the fresh file did not cause another move, and the earlier damaged
        // copy was not removed.
        EXPECT_EQ(AsideFiles(dir.path()).size(), 1u) << c.what << ": the fresh file is sound";
    }
}

TEST(PrefsStore, AnEmptyFileIsAFreshStoreAndNothingIsMovedAside) {
    TempDir dir;
    const auto file = PrefsStore::FileIn(dir.path());
    // SQLite takes a file of zero bytes for a new database, so there is nothing damaged to keep.
    WriteFile(file, "");
    PrefsStore store(file);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(AsideFiles(dir.path()).empty());
}

TEST(PrefsStore, WithNoPlaceForAFileItKeepsWorkingInMemory) {
    TempDir dir;
    // A plain file standing where a folder is needed blocks the path for root as well, which
    // permissions would not.
    WriteFile(dir.path() / "blocker", "a file where the data dir should be");
    PrefsStore store(PrefsStore::FileIn(dir.path() / "blocker"));
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("k", 3);
    store.Commit();
    EXPECT_EQ(store.GetInt("k"), 3);
    // Nothing is pending although nothing was saved, so callers have to ask IsPersistent as well
    // to know whether values are kept.
    EXPECT_FALSE(store.HasPendingWrites());
}

TEST(Prefs, TalksToTheInnermostInstalledStoreAndDropsWritesWithoutOne) {
    // No store is installed yet: the write is dropped and the read below gives its default 9.
    host::Prefs::SetInt("k", 1);
    EXPECT_EQ(host::Prefs::GetInt("k", 9), 9);
    EXPECT_FALSE(host::Prefs::HasKey("k"));

    PrefsStore outer;
    // Installs the store for as long as this object lives. It is declared after its store and so
    // ends before it.
    host::Prefs::Use useOuter(outer);
    host::Prefs::SetInt("k", 1);
    {
        PrefsStore inner;
        host::Prefs::Use useInner(inner);
        // The same key with another kind, so a write that slipped through to the outer store would
        // spoil the 1 read back later.
        host::Prefs::SetString("k", "inner");
        EXPECT_EQ(host::Prefs::GetString("k"), "inner");
    }
    EXPECT_EQ(host::Prefs::GetInt("k"), 1);
    host::Prefs::DeleteKey("k");
    EXPECT_FALSE(outer.HasKey("k"));
}

// The browser copies the store's file to lasting storage on this event: it must come once per
// commit that reached the file, and never for a commit with nothing to write or no file.
TEST(PrefsStore, CommittedIsRaisedOnlyWhenACommitReachedTheFile) {
    TempDir dir;
    PrefsStore onFile(PrefsStore::FileIn(dir.path()));
    PrefsStore inMemory;
    int fileCommits = 0;
    int memoryCommits = 0;
    onFile.committed.Subscribe([&] { ++fileCommits; });
    inMemory.committed.Subscribe([&] { ++memoryCommits; });
    // Opening a new store leaves nothing to write, so this commit must raise no event.
    onFile.Commit();
    EXPECT_EQ(fileCommits, 0);
    for (PrefsStore* store : {&onFile, &inMemory}) {
        store->SetInt("stars", 12);
        store->Commit();
        // The second commit has nothing pending, so the file store's count must stay at 1, while
        // the store in memory stays at 0 throughout.
        store->Commit();
    }
    EXPECT_EQ(fileCommits, 1);
    EXPECT_EQ(memoryCommits, 0);
}
