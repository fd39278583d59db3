/*
 * Chooses a backend from the form of the address and builds the future-returning and waiting
 * writes on the virtual Write of the backend. SetPlayerName and SubmitScore go through Queue,
 * whose callback fills a promise, so a failure met by the store is thrown in the caller's thread
 * by get().
 */
#include "LeaderboardStore.h"

#include <future>
#include <memory>

#include "PostgresLeaderboardStore.h"
#include "SqliteLeaderboardStore.h"

bool LeaderboardStore::IsPostgresAddress(const std::string& address) {
    return address.starts_with("postgresql://") || address.starts_with("postgres://");
}

std::unique_ptr<LeaderboardStore> LeaderboardStore::Open(const std::string& address,
                                                         Settings settings) {
    if (IsPostgresAddress(address)) {
        return std::make_unique<PostgresLeaderboardStore>(address, settings.readers);
    }
    return std::make_unique<SqliteLeaderboardStore>(address, settings.readers,
                                                    settings.syncEveryCommit);
}

// The promise is shared: the store may answer after the caller has stopped waiting.
std::future<LeaderboardStore::Naming> LeaderboardStore::Queue(StoreWrite write) {
    auto promise = std::make_shared<std::promise<Naming>>();
    auto outcome = promise->get_future();
    // The store has to call this exactly once: a second call would throw from the promise, and a
    // callback dropped uncalled ends the wait with a broken_promise error.
    Write(std::move(write), [promise](std::exception_ptr failure, Naming naming) {
        if (failure) {
            promise->set_exception(failure);
        } else {
            promise->set_value(naming);
        }
    });
    return outcome;
}

LeaderboardStore::Naming LeaderboardStore::SetPlayerName(const std::string& accountID,
                                                         const std::string& name,
                                                         const std::string& key) {
    return Queue(NameWrite{accountID, name, key}).get();
}

void LeaderboardStore::SubmitScore(const std::string& game, const std::string& day,
                                   const std::string& accountID, std::int64_t score) {
    Queue(ScoreWrite{game, day, accountID, score}).get();
}
