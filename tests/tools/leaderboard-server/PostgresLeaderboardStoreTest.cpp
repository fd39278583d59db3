// What only the PostgreSQL store can meet: a write the database itself refuses.
#include <gtest/gtest.h>

#include <future>
#include <vector>

#include "TestDatabase.h"

namespace {

// Text that is not UTF-8 fails the statement holding the whole batch's scores: the batch rolls
// back, and its writes are tried again one by one, so only the refused one fails.
TEST(PostgresLeaderboardStoreTest, AWriteTheDatabaseRefusesFailsAlone) {
    TestDatabase database{Backend::Postgres};
    auto store = database.Open();
    std::vector<ScoreWrite> writes{{"Umbra", "2026-03-14", "first", 1},
                                   {"Umbra", "2026-03-14", "a", 10},
                                   {"Umbra", "2026-03-14", "bad\xff", 20},
                                   {"Umbra", "2026-03-14", "b", 30}};
    std::vector<std::promise<void>> done(writes.size());
    for (std::size_t i = 0; i < writes.size(); ++i) {
        store->Write(writes[i], [&done, i](std::exception_ptr failure, LeaderboardStore::Naming) {
            if (failure)
                done[i].set_exception(failure);
            else
                done[i].set_value();
        });
    }
    for (std::size_t i = 0; i < writes.size(); ++i) {
        auto answered = done[i].get_future();
        if (i == 2)
            EXPECT_ANY_THROW(answered.get());
        else
            EXPECT_NO_THROW(answered.get());
    }
    auto board = database.Open()->ReadBoard("Umbra", "2026-03-14", "a", 10);
    EXPECT_EQ(board.rows.size(), 3u);
    EXPECT_EQ(board.rank, 2);
}

}  // namespace
