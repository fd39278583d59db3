/*
 * Checks that a server secret is created on first use, read back unchanged later, and refused when
 * its file is readable by others or malformed. Each test works in a folder of its own process,
 * made before it and removed after it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "AccountTokens.h"
#include "ServerSecret.h"

namespace {

namespace fs = std::filesystem;

class ServerSecretTest : public testing::Test {
  protected:
    fs::path folder =
        fs::path(testing::TempDir()) / ("server-secret-" + std::to_string(::getpid()));
    fs::path file = folder / "leaderboard.secret";

    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }
};

TEST_F(ServerSecretTest, MadeOnceForItsOwnerAndKept) {
    std::string secret = ServerSecret::LoadOrCreate(file);
    EXPECT_EQ(secret.size(), AccountTokens::kSecretBytes);
    // Compared for equality, so one extra permission bit fails the test as much as a missing one.
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ServerSecret::LoadOrCreate(file), secret);
    EXPECT_NE(ServerSecret::LoadOrCreate(folder / "another"), secret);
}

TEST_F(ServerSecretTest, RefusesAFileOthersMayReadOrThatHoldsNoSecret) {
    ServerSecret::LoadOrCreate(file);
    // The content is still the valid secret, so the added group permission alone must cause the
    // throw.
    fs::permissions(file, fs::perms::group_read, fs::perm_options::add);
    EXPECT_THROW(ServerSecret::LoadOrCreate(file), std::runtime_error);

    const fs::path garbage = folder / "garbage";
    std::ofstream(garbage) << "not hex\n";
    // With owner-only permissions set, only the content is left as a reason to refuse.
    fs::permissions(garbage, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_THROW(ServerSecret::LoadOrCreate(garbage), std::runtime_error);
}

// A file path gets ".secret" appended; a PostgreSQL address names no local file, so a fixed
// relative name is used.
TEST(ServerSecretPath, BesideASqliteFileOrInTheWorkingFolder) {
    EXPECT_EQ(ServerSecret::DefaultPath("/data/board.sqlite3"), "/data/board.sqlite3.secret");
    EXPECT_EQ(ServerSecret::DefaultPath("postgresql://host/db"), "leaderboard.secret");
}

}  // namespace
