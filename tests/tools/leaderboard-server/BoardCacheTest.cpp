#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include "BoardCache.h"

namespace {

using namespace std::chrono_literals;

// A cache whose loads wait for the test to let them finish, and whose reads from the database
// answer one row named "database".
struct GatedCache {
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    std::atomic<int> loads{0};
    std::atomic<int> directReads{0};
    bool failFirstLoad = false;
    BoardCache cache{[this](const std::string&, const std::string&, DailyBoard& board) {
                         const bool fail = failFirstLoad && loads == 0;
                         ++loads;
                         opened.wait_for(30s);
                         if (fail)
                             throw std::runtime_error("the database went away");
                         board.Put("a", {10, 1}, "A");
                     },
                     [this](const std::string&, const std::string&, const std::string&, int,
                            LeaderboardStore::Board& board) {
                         ++directReads;
                         board.rows.push_back({"database", std::nullopt, 1});
                     }};

    LeaderboardStore::Board Read(const std::string& account) {
        LeaderboardStore::Board board;
        cache.Read("Umbra", "2026-03-14", account, 10, board);
        return board;
    }
    // Reads until the board answers from memory.
    LeaderboardStore::Board ReadLoaded(const std::string& account) {
        for (int i = 0; i < 5000; ++i) {
            LeaderboardStore::Board board = Read(account);
            if (board.rows.empty() || board.rows[0].accountID != "database")
                return board;
            std::this_thread::sleep_for(1ms);
        }
        ADD_FAILURE() << "the board never loaded";
        return {};
    }
};

// Until its board is in memory a read goes to the database instead of waiting for the load, and
// what is committed meanwhile is on the board once it has loaded.
TEST(BoardCacheTest, ReadsDoNotWaitForALoadAndCommitsMadeDuringItAreKept) {
    GatedCache gated;
    EXPECT_EQ(gated.Read("b").rows.at(0).accountID, "database");
    EXPECT_EQ(gated.Read("b").rows.at(0).accountID, "database");
    gated.cache.Put("Umbra", "2026-03-14", "b", {20, 2}, "B");
    gated.cache.Rename("a", "Ann");
    gated.cache.Put("Umbra", "2026-03-14", "a", {30, 3}, "Ann");
    gated.gate.set_value();
    const LeaderboardStore::Board board = gated.ReadLoaded("b");
    ASSERT_EQ(board.rows.size(), 2u);
    EXPECT_EQ(board.rows[0], (LeaderboardStore::Row{"a", "Ann", 30}));
    EXPECT_EQ(board.rows[1], (LeaderboardStore::Row{"b", "B", 20}));
    EXPECT_EQ(board.rank, 2);
    EXPECT_EQ(board.score, 20);
    EXPECT_EQ(gated.loads, 1);
}

TEST(BoardCacheTest, AFailedLoadIsTriedAgainByTheNextRead) {
    GatedCache gated;
    gated.failFirstLoad = true;
    gated.gate.set_value();
    gated.Read("a");
    const LeaderboardStore::Board board = gated.ReadLoaded("a");
    EXPECT_EQ(board.rank, 1);
    EXPECT_EQ(gated.loads, 2);
}

}  // namespace
