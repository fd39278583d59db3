/*
 * Gives each test its own empty database, either a new SQLite file or a new database on the shared
 * cluster, and opens stores on its address. Only SQLite files are deleted afterwards; PostgreSQL
 * databases stay until their cluster stops.
 */
#include "TestDatabase.h"

#include <unistd.h>

#include <filesystem>

#include "TemporaryPostgres.h"

namespace {

std::string TemporaryFile() {
    static int counter = 0;
    auto path =
        std::filesystem::path(testing::TempDir()) / ("leaderboard-" + std::to_string(::getpid()) +
                                                     "-" + std::to_string(++counter) + ".sqlite3");
    // A former process with the same id may have left a file of this name.
    std::filesystem::remove(path);
    return path.string();
}

}  // namespace

std::string BackendName(const testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

TestDatabase::TestDatabase(Backend backend)
    : backend_(backend),
      address_(backend == Backend::Sqlite ? TemporaryFile()
                                          : TemporaryPostgres::Shared().CreateDatabase()) {}

TestDatabase::~TestDatabase() {
    if (backend_ == Backend::Sqlite) {
        // SQLite can keep a write-ahead log and a shared-memory file beside the database; removing
        // a file that does not exist is no error.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(address_ + suffix);
        }
    }
}

std::unique_ptr<LeaderboardStore> TestDatabase::Open(int readers) const {
    return LeaderboardStore::Open(address_, {readers});
}
