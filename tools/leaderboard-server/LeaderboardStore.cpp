#include "LeaderboardStore.h"

#include "PostgresLeaderboardStore.h"
#include "SqliteLeaderboardStore.h"

bool LeaderboardStore::IsPostgresAddress(const std::string& address) {
    return address.starts_with("postgresql://") || address.starts_with("postgres://");
}

std::unique_ptr<LeaderboardStore> LeaderboardStore::Open(const std::string& address, int readers) {
    if (IsPostgresAddress(address)) {
        return std::make_unique<PostgresLeaderboardStore>(address, readers);
    }
    return std::make_unique<SqliteLeaderboardStore>(address, readers);
}
