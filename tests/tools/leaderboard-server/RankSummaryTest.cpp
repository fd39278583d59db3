// Ranks read from the database while a day's board is not in memory, through the rank summary,
// against the board in memory filled from the same rows; and the summary of databases that
// were made without it or whose summary follows other buckets.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <limits>
#include <map>
#include <memory>
#include <thread>
#include <tuple>
#include <vector>

#include "DailyBoard.h"
#include "PostgresConnection.h"
#include "ScoreBuckets.h"
#include "SqliteConnection.h"
#include "TestDatabase.h"

namespace {

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// Scores at and beside the edges of the buckets: the end of the exact range, the first and
// second cut doublings, a large night score, the ends of 64-bit integers, and their mirrors.
const std::vector<std::int64_t> kEdgeScores = {
    0,       1,       4094,     4095, 4096, 4111, 4112,  8191,  8192,  8223,  8224,     1234566,
    1234567, 1234568, kMax - 1, kMax, -1,   -2,   -4096, -4097, -4113, -8193, kMin + 1, kMin};

TEST(ScoreBucketsTest, BucketsKeepTheOrderOfScoresAndTheirHighestScore) {
    std::int64_t last = kMin;
    std::vector<std::int64_t> sorted = kEdgeScores;
    std::sort(sorted.begin(), sorted.end());
    for (std::int64_t score : sorted) {
        SCOPED_TRACE(score);
        std::int64_t bucket = ScoreBuckets::Of(score);
        EXPECT_GE(bucket, ScoreBuckets::Of(last));
        last = score;
        std::int64_t highest = ScoreBuckets::Highest(bucket);
        EXPECT_GE(highest, score);
        EXPECT_EQ(ScoreBuckets::Of(highest), bucket);
        if (highest != kMax) {
            EXPECT_EQ(ScoreBuckets::Of(highest + 1), bucket + 1);
        }
    }
    EXPECT_EQ(ScoreBuckets::Of(4095), 4095);
    EXPECT_EQ(ScoreBuckets::Of(4111), ScoreBuckets::Of(4096));
    EXPECT_NE(ScoreBuckets::Of(4112), ScoreBuckets::Of(4111));
    EXPECT_EQ(ScoreBuckets::Of(kMax), 17151);
    EXPECT_EQ(ScoreBuckets::Of(kMin), -17152);
}

// Reads and writes a store's database past the store, as a tool or an older server would.
class Sql {
  public:
    Sql(Backend backend, const std::string& address) {
        if (backend == Backend::Sqlite)
            sqlite_ = std::make_unique<SqliteConnection>(address, false);
        else
            postgres_ = std::make_unique<PostgresConnection>(address);
    }
    void Execute(const std::string& sql) {
        sqlite_ ? sqlite_->Execute(sql.c_str()) : postgres_->Execute(sql.c_str());
    }
    // The first column of each row of a query without parameters.
    std::vector<std::int64_t> Ints(const std::string& sql) {
        std::vector<std::int64_t> values;
        if (sqlite_) {
            auto query = sqlite_->Prepare(sql.c_str());
            while (query.Step())
                values.push_back(query.Int(0));
        } else {
            auto result = postgres_->Run(sql.c_str(), {});
            for (int row = 0; row < result.Rows(); ++row)
                values.push_back(result.Int(row, 0));
        }
        return values;
    }
    // Each day's board as the store loads it into memory.
    std::map<std::pair<std::string, std::string>, DailyBoard> Boards() {
        std::map<std::pair<std::string, std::string>, DailyBoard> boards;
        const char* sql = "SELECT game, day, account_id, score, submission FROM daily_scores";
        if (sqlite_) {
            auto rows = sqlite_->Prepare(sql);
            while (rows.Step())
                boards[{*rows.Text(0), *rows.Text(1)}].Put(*rows.Text(2),
                                                           {rows.Int(3), rows.Int(4)}, {});
        } else {
            auto rows = postgres_->Run(sql, {});
            for (int row = 0; row < rows.Rows(); ++row)
                boards[{*rows.Text(row, 0), *rows.Text(row, 1)}].Put(
                    *rows.Text(row, 2), {rows.Int(row, 3), rows.Int(row, 4)}, {});
        }
        return boards;
    }

  private:
    std::unique_ptr<SqliteConnection> sqlite_;
    std::unique_ptr<PostgresConnection> postgres_;
};

class RankSummaryTest : public testing::TestWithParam<Backend> {
  protected:
    TestDatabase database{GetParam()};
    std::unique_ptr<LeaderboardStore> store = database.Open();

    // Ties, bucket edges, raises inside a bucket and across buckets, on two games and days.
    void WriteFixture() {
        int next = 0;
        for (std::int64_t score : kEdgeScores) {
            for (const char* game : {"Umbra", "Other"}) {
                store->SubmitScore(game, "2026-03-14", "e" + std::to_string(next), score);
            }
            store->SubmitScore("Umbra", "2026-03-15", "e" + std::to_string(next++), -(score / 3));
        }
        for (int i = 0; i < 40; ++i) {
            std::string account = "t" + std::to_string(i);
            store->SubmitScore("Umbra", "2026-03-14", account, 4096 + i % 3 * 8);
            store->SubmitScore("Umbra", "2026-03-14", account, 4096 + i % 5 * 8);  // some rise
            if (i % 4 == 0)
                store->SubmitScore("Umbra", "2026-03-14", account, 1234567 + i);  // far up
        }
        store->SubmitScore("Umbra", "2026-03-14", "e3", 4095);  // a tie: no change
        store->SubmitScore("Umbra", "2026-03-14", "e1", 4095);  // ties later than e3
    }

    // Every account of every day, as a store that has not yet loaded the day ranks it, against
    // the day's board in memory.
    void ExpectDirectRanksAsInMemory() {
        store.reset();
        Sql sql(GetParam(), database.Address());
        for (auto& [day, board] : sql.Boards()) {
            for (const auto& row : *board.Top(static_cast<int>(board.Size()))) {
                const std::string& account = row.accountID;
                SCOPED_TRACE(day.first + " " + day.second + " " + account);
                LeaderboardStore::Board expected, read;
                board.Find(account, expected);
                read = database.Open()->ReadBoard(day.first, day.second, account, 0);
                EXPECT_EQ(read.rank, expected.rank);
                EXPECT_EQ(read.score, expected.score);
            }
        }
        store = database.Open();
    }
};

TEST_P(RankSummaryTest, BucketsInSqlAreTheBucketsOfTheStore) {
    store.reset();
    Sql sql(GetParam(), database.Address());
    for (std::int64_t score : kEdgeScores) {
        SCOPED_TRACE(score);
        std::string value =
            "(" + std::to_string(score + (score == kMin)) + (score == kMin ? " - 1)" : ")");
        if (GetParam() == Backend::Postgres)
            value = "(" + value + "::bigint)";
        EXPECT_EQ(sql.Ints("SELECT " + ScoreBuckets::Sql(value)).at(0), ScoreBuckets::Of(score));
    }
}

TEST_P(RankSummaryTest, DirectReadsRankAsTheBoardInMemory) {
    WriteFixture();
    ExpectDirectRanksAsInMemory();
}

// Made before the summary: no summary and no versions, and scores written after that; or a
// summary of other buckets, its counts of no use. Either is rebuilt on open.
TEST_P(RankSummaryTest, ADatabaseWithoutAKeptSummaryHasItRebuiltOnOpen) {
    WriteFixture();
    store.reset();
    {
        Sql sql(GetParam(), database.Address());
        const char* on = GetParam() == Backend::Postgres ? " ON daily_scores" : "";
        for (const char* change : {"insert", "update", "delete"})
            sql.Execute(std::string("DROP TRIGGER daily_score_counts_") + change + on);
        sql.Execute("DROP TABLE daily_score_counts");
        sql.Execute("DROP TABLE schema_versions");
        sql.Execute(
            "UPDATE daily_scores SET score = score + 300 WHERE account_id LIKE 't%' AND "
            "score < 5000");
        sql.Execute("DELETE FROM daily_scores WHERE account_id = 'e4'");
    }
    ExpectDirectRanksAsInMemory();
    store.reset();
    {
        Sql sql(GetParam(), database.Address());
        sql.Execute("UPDATE schema_versions SET version = version + 1");
        sql.Execute("UPDATE daily_score_counts SET players = players + 5");
    }
    ExpectDirectRanksAsInMemory();
}

// Scores and removals written past the store reach the summary too.
TEST_P(RankSummaryTest, WritesPastTheStoreKeepTheSummary) {
    WriteFixture();
    store.reset();
    {
        Sql sql(GetParam(), database.Address());
        sql.Execute("UPDATE daily_scores SET score = score * 2 WHERE account_id LIKE 't%'");
        sql.Execute("UPDATE daily_scores SET day = '2026-03-16' WHERE account_id = 't7'");
        sql.Execute("DELETE FROM daily_scores WHERE account_id IN ('t1', 'e0')");
    }
    ExpectDirectRanksAsInMemory();
}

// Writers at once on every account of a few buckets, in two stores on PostgreSQL (two server
// processes): none waits for another's bucket rows for good, and every move is counted.
TEST_P(RankSummaryTest, WritersAtOnceKeepTheSummaryExact) {
    std::vector<std::unique_ptr<LeaderboardStore>> stores;
    stores.push_back(std::move(store));
    if (GetParam() == Backend::Postgres)
        stores.push_back(database.Open());
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            auto& writer = *stores[static_cast<std::size_t>(t) % stores.size()];
            for (int i = 0; i < 60; ++i) {
                writer.SubmitScore("Umbra", "2026-03-14", "w" + std::to_string((i * 7 + t) % 30),
                                   4090 + (i * 13 + t * 5) % 40);
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    stores.clear();
    ExpectDirectRanksAsInMemory();
}

// Another process's commit holds the bucket rows it counted in until it ends: the store's own
// writes to the same buckets go on meanwhile.
TEST(RankSummaryPostgresTest, AWriterDoesNotWaitForAnotherWritersBuckets) {
    TestDatabase database(Backend::Postgres);
    auto store = database.Open();
    store->SubmitScore("Umbra", "2026-03-14", "a", 700);
    Sql other(Backend::Postgres, database.Address());
    other.Execute(
        "BEGIN; INSERT INTO daily_scores VALUES ('Umbra', '2026-03-14', 'b', 700, "
        "nextval('submission_order')); UPDATE daily_scores SET score = 9000 WHERE account_id = "
        "'a'");
    auto written = std::async(std::launch::async, [&] {
        store->SubmitScore("Umbra", "2026-03-14", "c", 700);
        store->SubmitScore("Umbra", "2026-03-14", "d", 9001);
    });
    EXPECT_EQ(written.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    other.Execute("COMMIT");
    written.get();
    store.reset();
    for (const auto& [account, rank] : {std::pair{"d", 1}, {"a", 2}, {"b", 3}, {"c", 4}}) {
        EXPECT_EQ(database.Open()->ReadBoard("Umbra", "2026-03-14", account, 0).rank, rank)
            << account;
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, RankSummaryTest,
                         testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

}  // namespace
