// The boards a PostgreSQL store keeps in memory, against what other processes write to the
// same database: each store below stands for a server process of its own.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "PostgresConnection.h"
#include "TestDatabase.h"

namespace {

using namespace std::chrono_literals;

const std::string kDay = "2026-03-14";

class PostgresBoardFeedTest : public testing::Test {
  protected:
    TestDatabase database{Backend::Postgres};
    std::unique_ptr<LeaderboardStore> reader = database.Open();
    std::unique_ptr<LeaderboardStore> writer = database.Open();
    PostgresConnection sql{database.Address()};
    int silent = 0;

    LeaderboardStore::Board Read(const std::string& account) {
        return reader->ReadBoard("Umbra", kDay, account, 100);
    }
    // A score written past every store, announced to none: only a read of the database shows
    // it.
    std::string WriteSilently() {
        std::string account = "silent-" + std::to_string(++silent);
        sql.Run("INSERT INTO daily_scores VALUES ('Umbra', $1, $2, 5, nextval('submission_order'))",
                {kDay, account});
        return account;
    }
    // Until `holds` is true of the reader's board, for at most five seconds.
    bool Eventually(const std::function<bool()>& holds) {
        for (auto end = std::chrono::steady_clock::now() + 5s;
             std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(5ms)) {
            if (holds())
                return true;
        }
        return holds();
    }
    // Reads until the reader's board is in memory: a silent score is then no longer seen.
    void LoadBoardInMemory() {
        ASSERT_TRUE(Eventually([&] { return Read(WriteSilently()).rank == 0; }));
    }
};

TEST_F(PostgresBoardFeedTest, ScoresAndNamesOfAnotherProcessReachTheBoardInMemory) {
    LoadBoardInMemory();
    writer->SubmitScore("Umbra", kDay, "w", 300);
    ASSERT_TRUE(Eventually([&] { return Read("w").rank == 1; }));
    auto board = Read("w");
    EXPECT_EQ(board.score, 300);
    EXPECT_EQ(board.bestScore, 300);
    EXPECT_EQ(board.rows.at(0).playerName, std::nullopt);

    writer->SetPlayerName("w", "Wren\tthe\nfirst", "wren\tthe\nfirst");
    EXPECT_TRUE(Eventually([&] { return Read("w").rows.at(0).playerName == "Wren\tthe\nfirst"; }));
    writer->SubmitScore("Umbra", kDay, "w", 200);  // lower: nothing moves
    writer->SubmitScore("Umbra", kDay, "v", 400);
    ASSERT_TRUE(Eventually([&] { return Read("w").rank == 2; }));
    EXPECT_EQ(Read("w").score, 300);
    EXPECT_EQ(Read("v").bestScore, 400);
}

// Notifications sent while the feed was away are lost; the boards load again once it is back.
TEST_F(PostgresBoardFeedTest, ALostFeedConnectionLoadsTheBoardsAgain) {
    LoadBoardInMemory();
    std::string missed = WriteSilently();
    EXPECT_EQ(Read(missed).rank, 0);
    sql.Execute(
        "SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
        "WHERE application_name = 'umbra-leaderboard-feed' AND datname = current_database()");
    EXPECT_TRUE(Eventually([&] { return Read(missed).rank > 0; }));
    writer->SubmitScore("Umbra", kDay, "after", 1000);
    EXPECT_TRUE(Eventually([&] { return Read("after").rank == 1; }));
}

// The first read of a fresh process goes to the database while its board loads, and counts the
// rows ahead in parts; it must rank as the board in memory does, ties and ends included.
TEST_F(PostgresBoardFeedTest, ReadsWhileTheBoardLoadsRankAsInMemory) {
    constexpr int players = 600;
    auto score = [](int i) { return (i * 7919) % 97 * 13; };
    sql.Run(
        "INSERT INTO daily_scores SELECT 'Umbra', $1, 'p' || i, (i * 7919) % 97 * 13, i + 1 "
        "FROM generate_series(0, $2::int) i",
        {kDay, std::to_string(players - 1)});
    for (int i : {0, 1, 96, 97, 250, 333, 598, 599}) {
        SCOPED_TRACE(i);
        int ahead = 0;
        for (int j = 0; j < players; ++j)
            ahead += score(j) > score(i) || (score(j) == score(i) && j < i);
        for (int rowLimit : {100, 0}) {
            auto fresh = database.Open();
            auto board = fresh->ReadBoard("Umbra", kDay, "p" + std::to_string(i), rowLimit);
            EXPECT_EQ(board.rank, ahead + 1);
            EXPECT_EQ(board.score, score(i));
        }
    }
}

}  // namespace
