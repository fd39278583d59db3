/*
 * Checks DailyBoard against plain references: a map sorted on demand, a small case with
 * hand-picked names, and an ordered replay set beside a shuffled one. Boards are filled through
 * Put, Raise and Rename, then looked at mostly through Read, which gives the top rows together
 * with the asked account's own rank and score. The random generators have fixed seeds, so a
 * failing step comes back on the next run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "DailyBoard.h"

namespace {

// The board against the plainest model: every entry in a map, sorted on each read.
TEST(DailyBoardTest, MatchesASortedListThroughRandomWrites) {
    DailyBoard board;
    std::map<std::string, DailyBoard::Place> model;
    std::mt19937 random(7);
    std::int64_t submission = 0;
    for (int step = 0; step < 3000; ++step) {
        std::string account = "a";
        account += std::to_string(random() % 300);
        // Only 50 scores for up to 300 accounts make ties common. The rising submission number
        // settles each tie, earlier first, so exactly one order is right.
        DailyBoard::Place place{static_cast<std::int64_t>(random() % 50), ++submission};
        board.Put(account, place, "N" + account);
        // Put replaces an account's entry even when the new score is lower, which plain assignment
        // copies here.
        model[account] = place;
        // The model is left alone: a rename must not move the account or change its score.
        if (step % 97 == 0) {
            board.Rename(account, "R" + account);
        }
        if (step % 10 != 0) {
            continue;
        }
        std::vector<std::pair<DailyBoard::Place, std::string>> sorted;
        for (const auto& [id, p] : model) {
            sorted.push_back({p, id});
        }
        std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
            return a.first.score != b.first.score ? a.first.score > b.first.score
                                                  : a.first.submission < b.first.submission;
        });
        LeaderboardStore::Board read;
        std::string asked = "a";  // some are not on it
        asked += std::to_string(random() % 320);
        board.Read(asked, 25, read);
        ASSERT_EQ(read.rows.size(), std::min<std::size_t>(25, sorted.size()));
        for (std::size_t i = 0; i < read.rows.size(); ++i) {
            EXPECT_EQ(read.rows[i].accountID, sorted[i].second);
            EXPECT_EQ(read.rows[i].score, sorted[i].first.score);
        }
        auto at = std::find_if(sorted.begin(), sorted.end(),
                               [&](const auto& entry) { return entry.second == asked; });
        // Ranks count from 1 and 0 means absent: the first entry gives 0 + 1 = 1, while a300 to
        // a319 are never written and must give 0.
        EXPECT_EQ(read.rank, at == sorted.end() ? 0 : at - sorted.begin() + 1);
        EXPECT_EQ(read.score, at == sorted.end() ? 0 : at->first.score);
    }
    EXPECT_EQ(board.Size(), model.size());
}

TEST(DailyBoardTest, NamesFollowTheAccount) {
    DailyBoard board;
    board.Put("a", {5, 1}, std::nullopt);
    board.Put("b", {9, 2}, "Bo");
    board.Rename("a", "Al");
    board.Rename("nobody", "X");  // not on the board: nothing to do
    board.Put("b", {10, 3}, "Bo");
    LeaderboardStore::Board read;
    board.Read("a", 10, read);
    EXPECT_EQ(read.rows, (std::vector<LeaderboardStore::Row>{{"b", "Bo", 10}, {"a", "Al", 5}}));
    EXPECT_EQ(read.rank, 2);
    EXPECT_FALSE(board.Has("nobody"));
}

// Each server of a shared database hears every accepted score, its own twice and others' late:
// whatever the order, the board ends where the database did, bests included.
TEST(DailyBoardTest, RaisesHeardTwiceOrOutOfOrderEndAsTheDatabaseDid) {
    struct Raise {
        std::string account;
        DailyBoard::Place place;
        std::int64_t best;
    };
    std::vector<Raise> accepted;  // in commit order: each beats the account's last score
    std::map<std::string, std::int64_t> last;
    std::mt19937 random(11);
    for (std::int64_t submission = 1; submission <= 400; ++submission) {
        std::string account = "a" + std::to_string(random() % 40);
        // Each score is 1 to 9 above the account's last, so its highest score is also its latest
        // submission and the end state does not depend on the order heard.
        std::int64_t score = last[account] + 1 + static_cast<std::int64_t>(random() % 9);
        last[account] = score;
        accepted.push_back({account, {score, submission}, score + 100});
    }
    DailyBoard inOrder;
    for (const auto& raise : accepted)
        inOrder.Put(raise.account, raise.place, std::nullopt, raise.best);
    auto heard = accepted;
    heard.insert(heard.end(), accepted.begin(), accepted.begin() + 150);
    std::shuffle(heard.begin(), heard.end(), random);
    DailyBoard shuffled;
    for (const auto& raise : heard)
        shuffled.Raise(raise.account, raise.place, std::nullopt, raise.best);

    // Comparing the boards alone would miss a mistake both share, so the best is also held against
    // the known value, the last score plus 100.
    for (const auto& [account, score] : last) {
        SCOPED_TRACE(account);
        LeaderboardStore::Board want, got;
        inOrder.Read(account, 50, want);
        shuffled.Read(account, 50, got);
        EXPECT_EQ(got, want);
        EXPECT_EQ(got.bestScore, score + 100);
    }
}

}  // namespace
