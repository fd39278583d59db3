// What only the PostgreSQL store can meet: a write the database itself refuses, and scores
// that skip the database.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "PostgresConnection.h"
#include "TestDatabase.h"

using namespace std::chrono;

namespace {

using Outcome = std::future<LeaderboardStore::Naming>;

// Text that is not UTF-8 fails the statement holding the whole batch's scores: the batch rolls
// back, and its writes are tried again one by one, so only the refused one fails.
TEST(PostgresLeaderboardStoreTest, AWriteTheDatabaseRefusesFailsAlone) {
    TestDatabase database{Backend::Postgres};
    auto store = database.Open();
    std::vector<ScoreWrite> writes{{"Umbra", "2026-03-14", "first", 1},
                                   {"Umbra", "2026-03-14", "a", 10},
                                   {"Umbra", "2026-03-14", "bad\xff", 20},
                                   {"Umbra", "2026-03-14", "b", 30}};
    std::vector<Outcome> done;
    for (const ScoreWrite& write : writes)
        done.push_back(store->Queue(write));
    for (std::size_t i = 0; i < writes.size(); ++i) {
        if (i == 2)
            EXPECT_ANY_THROW(done[i].get());
        else
            EXPECT_NO_THROW(done[i].get());
    }
    auto board = database.Open()->ReadBoard("Umbra", "2026-03-14", "a", 10);
    EXPECT_EQ(board.rows.size(), 3u);
    EXPECT_EQ(board.rank, 2);
}

// A score the day's board in memory already holds at least changes nothing, so it does not
// go to the database: with every new score refused there, such scores still succeed once the
// board is in memory, and the others fail. Among writes that do go, each keeps its outcome.
TEST(PostgresLeaderboardStoreTest, ScoresTheBoardInMemoryHoldsSkipTheDatabase) {
    const std::string day = "2026-03-14";
    TestDatabase database{Backend::Postgres};
    auto store = database.Open();
    store->SubmitScore("Umbra", day, "x", 30);
    store->SubmitScore("Umbra", day, "y", 20);
    ASSERT_EQ(store->SetPlayerName("w", "Dub", "dub"), LeaderboardStore::Naming::Named);
    PostgresConnection sql{database.Address()};
    sql.Execute(
        "CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS "
        "$$BEGIN RAISE EXCEPTION 'refused'; END$$; "
        "CREATE TRIGGER refuse BEFORE INSERT ON daily_scores FOR EACH ROW "
        "EXECUTE FUNCTION refuse()");
    // The first read starts the board's load; until it is in memory the database refuses.
    for (auto deadline = steady_clock::now() + seconds(10);; std::this_thread::sleep_for(10ms)) {
        store->ReadBoard("Umbra", day, "x", 10);
        try {
            store->SubmitScore("Umbra", day, "x", 10);
            break;
        } catch (const std::exception&) {
            ASSERT_LT(steady_clock::now(), deadline)
                << "a score the board holds still goes to the database";
        }
    }
    EXPECT_NO_THROW(store->SubmitScore("Umbra", day, "y", 20));
    EXPECT_ANY_THROW(store->SubmitScore("Umbra", day, "y", 21));
    EXPECT_ANY_THROW(store->SubmitScore("Umbra", "2026-03-13", "x", 1));  // not in memory
    sql.Execute("DROP TRIGGER refuse ON daily_scores");

    // Another connection's lock on a name holds the first write back, so the writes after it
    // queue up and commit together.
    sql.Execute("BEGIN; SELECT * FROM players WHERE account_id = 'w' FOR UPDATE");
    auto first = store->Queue(NameWrite{"w", "Double", "double"});
    std::this_thread::sleep_for(100ms);
    std::vector<Outcome> batch;
    batch.push_back(store->Queue(ScoreWrite{"Umbra", day, "x", 30}));
    batch.push_back(store->Queue(NameWrite{"x", "Ex", "ex"}));
    batch.push_back(store->Queue(ScoreWrite{"Umbra", day, "y", 5}));
    batch.push_back(store->Queue(NameWrite{"y", "EX", "ex"}));
    batch.push_back(store->Queue(ScoreWrite{"Umbra", day, "y", 25}));
    batch.push_back(store->Queue(ScoreWrite{"Umbra", "2026-03-13", "y", 40}));
    sql.Execute("COMMIT");
    EXPECT_EQ(first.get(), LeaderboardStore::Naming::Named);
    std::vector<LeaderboardStore::Naming> outcomes;
    for (auto& outcome : batch)
        outcomes.push_back(outcome.get());
    using enum LeaderboardStore::Naming;
    EXPECT_EQ(outcomes, (std::vector{Named, Named, Named, Taken, Named, Named}));

    auto reopened = database.Open();
    for (auto* from : {store.get(), reopened.get()}) {
        auto board = from->ReadBoard("Umbra", day, "y", 10);
        ASSERT_EQ(board.rows.size(), 2u);
        EXPECT_EQ(board.rows[0].accountID, "x");
        EXPECT_EQ(board.rows[0].playerName, "Ex");
        EXPECT_EQ(board.rows[0].score, 30);
        EXPECT_EQ(board.rows[1].playerName, std::nullopt);
        EXPECT_EQ(board.score, 25);
        EXPECT_EQ(board.bestScore, 40);
    }
}

}  // namespace
