/*
 * Picks the backend from the form of the address and offers blocking versions of the asynchronous
 * Write. Both blocking methods go through WriteAndWait, which turns the completion callback into a
 * return value or an exception.
 */
#include "LeaderboardStore.h"

#include <future>

#include "PostgresLeaderboardStore.h"
#include "SqliteLeaderboardStore.h"

// The comparison is case-sensitive and looks at the prefix only; the rest of the address is left
// to the backend.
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

namespace {

// The callback refers to a promise on this stack frame, which get() keeps alive by blocking until
// an outcome is set. Calling this on the store's writer thread would block the very thread that
// has to deliver it.
LeaderboardStore::Naming WriteAndWait(LeaderboardStore& store, StoreWrite write) {
    std::promise<LeaderboardStore::Naming> promise;
    auto outcome = promise.get_future();
    store.Write(std::move(write),
                [&promise](std::exception_ptr failure, LeaderboardStore::Naming naming) {
                    if (failure) {
                        promise.set_exception(failure);
                    } else {
                        promise.set_value(naming);
                    }
                });
    return outcome.get();
}

}  // namespace

LeaderboardStore::Naming LeaderboardStore::SetPlayerName(const std::string& accountID,
                                                         const std::string& name,
                                                         const std::string& key) {
    return WriteAndWait(*this, NameWrite{accountID, name, key});
}

void LeaderboardStore::SubmitScore(const std::string& game, const std::string& day,
                                   const std::string& accountID, std::int64_t score) {
    WriteAndWait(*this, ScoreWrite{game, day, accountID, score});
}
