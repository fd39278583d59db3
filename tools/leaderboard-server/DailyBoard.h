#pragma once

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "LeaderboardStore.h"

// One day's board of one game in memory: every account on it, best first and ties by earlier
// submission, in an order-statistic tree so that an account's rank costs a logarithm, not a
// count. Not synchronised; its owner locks.
class DailyBoard {
  public:
    struct Place {
        std::int64_t score;
        std::int64_t submission;
    };

    // Puts the account at `place` (the caller has applied the rule of the day) under `name`.
    // `best` is its best on any day, when the owner keeps it (0 otherwise); the day's score
    // counts towards it.
    void Put(const std::string& accountID, Place place, std::optional<std::string> name,
             std::int64_t best = 0);
    // Puts the account at `place` unless it already holds a higher score: a day's score only
    // rises, so changes heard of twice or out of order end as the database did. True when it
    // moved.
    bool Raise(const std::string& accountID, Place place, std::optional<std::string> name,
               std::int64_t best = 0);
    // Renames the account if it is on the board.
    void Rename(const std::string& accountID, const std::string& name);
    bool Has(const std::string& accountID) const;
    // The account's score on the board, if it is on it.
    std::optional<std::int64_t> ScoreOf(const std::string& accountID) const;
    std::size_t Size() const { return entries_.size(); }

    // The best `rowLimit` rows, and the account's rank and score (0 and 0 when absent).
    void Read(const std::string& accountID, int rowLimit, LeaderboardStore::Board& board);

    // The account's rank, score and best (0 when absent); a logarithm of the board's size.
    void Find(const std::string& accountID, LeaderboardStore::Board& board) const;
    // At least the best `rowLimit` rows (fewer only when the board is smaller), shared and
    // kept until a write changes them, so that readers need not copy under the owner's lock.
    std::shared_ptr<const std::vector<LeaderboardStore::Row>> Top(int rowLimit);

  private:
    // A place on the board; the account (a key of `entries`, which stays put while it
    // exists) only parts equal places, which one store never gives out.
    struct Key {
        Place place;
        const std::string* accountID;
    };
    struct Ahead {
        bool operator()(const Key& a, const Key& b) const {
            if (a.place.score != b.place.score) {
                return a.place.score > b.place.score;
            }
            if (a.place.submission != b.place.submission) {
                return a.place.submission < b.place.submission;
            }
            return *a.accountID < *b.accountID;
        }
    };
    struct Entry {
        Place place;
        std::optional<std::string> name;
        std::int64_t best = 0;
    };
    using Order = __gnu_pbds::tree<Key, const Entry*, Ahead, __gnu_pbds::rb_tree_tag,
                                   __gnu_pbds::tree_order_statistics_node_update>;

    std::unordered_map<std::string, Entry> entries_;
    Order order_;
    std::shared_ptr<const std::vector<LeaderboardStore::Row>> top_;  // null once stale
};
