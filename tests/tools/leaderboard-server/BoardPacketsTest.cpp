/*
 * Checks that the bytes built for a leaderboard answer read back as the same message with a valid
 * checksum. BoardPackets keeps something of the boards it has encoded between calls, so the
 * answers are chosen to be nearly alike: a stale or wrongly matched board would show up as a
 * difference. The first test runs on one thread, the second on four.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "BoardPackets.h"
#include "online/Packet.h"

namespace {

zel::LeaderboardResult Board(std::vector<std::string> ids, std::int32_t rank, std::int64_t score) {
    std::vector<zel::LeaderboardPlayer> rows;
    // Rows score 5000, 4990, 4980 and so on, so an asker who is on the board needs the score of
    // that row: rank 2 goes with 4990.
    std::int64_t points = 5000;
    for (auto& id : ids) {
        rows.emplace_back(std::move(id), "P " + std::to_string(points), points);
        points -= 10;
    }
    return zel::LeaderboardResult(std::move(rows), rank, score, score);
}

// One thread's answers in turn: askers of one board, an asker on its rows, a board that
// changed, the first board again, and answers with no rows or no board at all.
TEST(BoardPacketsTest, EveryAnswerReadsAsItsMessage) {
    const std::vector<zel::LeaderboardResult> answers = {
        Board({"t1", "t2", "t3"}, 9, 100),
        Board({"t1", "t2", "t3"}, 12, 90),
        Board({"t1", "own", "t3"}, 2, 4990),
        Board({"t1", "t2", "t3"}, 0, 0),
        Board({"t1", "t2", "t4"}, 9, 100),
        Board({"t1", "t2", "t3"}, 3, 4980),
        Board({}, 0, 0),
        zel::LeaderboardResult(std::nullopt, 1, 2, 3),
    };
    for (const auto& answer : answers) {
        auto packet = zel::Packet::FromData(BoardPackets::ToData(answer));
        ASSERT_TRUE(packet);
        EXPECT_TRUE(packet->IsCheckSumValid());
        auto message = packet->GetMessage();
        auto* read = dynamic_cast<zel::LeaderboardResult*>(message.get());
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, answer) << answer.playerRank;
    }
}

// Threads asking for a few boards at once share what is kept of them.
TEST(BoardPacketsTest, ThreadsShareBoardsSafely) {
    const std::vector<zel::LeaderboardResult> answers = {
        Board({"a", "b", "c", "d"}, 9, 100),  Board({"a", "b", "c", "e"}, 2, 4990),
        Board({"b", "a", "c", "d"}, 1, 5000), Board({"a", "b", "x", "d"}, 0, 0),
        Board({"a", "y", "c", "d"}, 7, 7),    Board({"z", "b", "c", "d"}, 8, 8)};
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 60; ++i) {
                // Each thread walks the answers with its own stride. Of the six, thread 0 takes 0,
                // 1, 2 and thread 1 takes 0, 2, 4, so different boards are asked for at the same
                // time.
                const auto& answer = answers[(i * (t + 1)) % answers.size()];
                auto packet = zel::Packet::FromData(BoardPackets::ToData(answer));
                auto message = packet->GetMessage();
                auto* read = dynamic_cast<zel::LeaderboardResult*>(message.get());
                // The null test comes before the comparison, so a message of the wrong type is
                // counted instead of dereferenced. The counter is atomic because all the threads
                // add to it.
                wrong += !packet->IsCheckSumValid() || !read || !(*read == answer);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
