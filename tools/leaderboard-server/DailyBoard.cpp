/*
 * Keeps one day's accounts in a hash map by id and, beside it, in a tree ordered by place whose
 * keys and values point into the map. Put is the one place that changes the tree, so both always
 * hold the same accounts. Top builds a shared list of the best rows, which Put and Rename drop
 * when it may have gone stale.
 */
#include "DailyBoard.h"

#include <algorithm>

void DailyBoard::Put(const std::string& accountID, Place place, std::optional<std::string> name,
                     std::int64_t best) {
    auto [found, added] = entries_.try_emplace(accountID);
    // The tree keeps this pointer; unordered_map leaves its elements where they are when it
    // rehashes.
    const std::string* key = &found->first;
    if (top_) {
        // Stale when the account enters, leaves or moves within the shared rows, or when
        // those rows held the whole board.
        std::size_t shown = top_->size();
        // order_of_key counts the places ahead. With 10 shared rows of a board of 50, a new place
        // with 9 ahead drops them and one with 10 ahead leaves them.
        bool touched = shown == order_.size() || order_.order_of_key(Key{place, key}) < shown ||
                       (!added && order_.order_of_key(Key{found->second.place, key}) < shown);
        if (touched) {
            top_.reset();
        }
    }
    if (!added) {
        // Must come before the entry changes, because the old place is needed to find the old key.
        order_.erase(Key{found->second.place, key});
    }
    found->second =
        Entry{place, std::move(name), std::max({best, place.score, found->second.best})};
    order_.insert({Key{place, key}, &found->second});
}

bool DailyBoard::Raise(const std::string& accountID, Place place, std::optional<std::string> name,
                       std::int64_t best) {
    if (auto found = entries_.find(accountID);
        found != entries_.end() && found->second.place.score >= place.score) {
        // An equal score keeps the earlier submission, and so its lead in a tie; the best on any
        // day may still rise.
        found->second.best = std::max(found->second.best, best);
        return false;
    }
    Put(accountID, place, std::move(name), best);
    return true;
}

void DailyBoard::Rename(const std::string& accountID, const std::string& name) {
    if (auto found = entries_.find(accountID); found != entries_.end()) {
        found->second.name = name;
        // Readers that already hold the old rows keep them unchanged.
        top_.reset();
    }
}

bool DailyBoard::Has(const std::string& accountID) const {
    return entries_.contains(accountID);
}

std::optional<std::int64_t> DailyBoard::ScoreOf(const std::string& accountID) const {
    auto found = entries_.find(accountID);
    return found == entries_.end() ? std::nullopt : std::optional(found->second.place.score);
}

void DailyBoard::Read(const std::string& accountID, int rowLimit, LeaderboardStore::Board& board) {
    auto rows = Top(rowLimit);
    // The shared rows may be more than this caller asked for, left from a larger request.
    board.rows.assign(rows->begin(),
                      rows->begin() + std::min<std::ptrdiff_t>(std::ssize(*rows), rowLimit));
    Find(accountID, board);
}

void DailyBoard::Find(const std::string& accountID, LeaderboardStore::Board& board) const {
    board.rank = 0;
    board.score = 0;
    board.bestScore = 0;
    if (auto found = entries_.find(accountID); found != entries_.end()) {
        board.score = found->second.place.score;
        board.bestScore = found->second.best;
        // Three accounts ahead give rank 4, so 0 stays free to mean absent.
        board.rank = static_cast<std::int32_t>(
            order_.order_of_key(Key{found->second.place, &found->first}) + 1);
    }
}

std::shared_ptr<const std::vector<LeaderboardStore::Row>> DailyBoard::Top(int rowLimit) {
    std::size_t wanted = static_cast<std::size_t>(std::max(rowLimit, 0));
    // Ten kept rows do not serve a request for 50 on a board of 200, but they do on a board of
    // ten, where there is nothing more to add.
    if (!top_ || (top_->size() < wanted && top_->size() < order_.size())) {
        auto rows = std::make_shared<std::vector<LeaderboardStore::Row>>();
        rows->reserve(std::min(wanted, order_.size()));
        for (auto it = order_.begin(); it != order_.end() && rows->size() < wanted; ++it) {
            rows->push_back({*it->first.accountID, it->second->name, it->second->place.score});
        }
        top_ = std::move(rows);
    }
    return top_;
}
