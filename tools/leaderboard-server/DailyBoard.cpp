#include "DailyBoard.h"

void DailyBoard::Put(const std::string& accountID, Place place, std::optional<std::string> name) {
    auto [found, added] = entries.try_emplace(accountID);
    const std::string* key = &found->first;
    if (!added) {
        order.erase(Key{found->second.place, key});
    }
    found->second = Entry{place, std::move(name)};
    order.insert({Key{place, key}, &found->second});
}

void DailyBoard::Rename(const std::string& accountID, const std::string& name) {
    if (auto found = entries.find(accountID); found != entries.end()) {
        found->second.name = name;
    }
}

bool DailyBoard::Has(const std::string& accountID) const {
    return entries.contains(accountID);
}

void DailyBoard::Read(const std::string& accountID, int rowLimit,
                      LeaderboardStore::Board& board) const {
    board.rows.clear();
    for (auto it = order.begin(); it != order.end() && std::ssize(board.rows) < rowLimit; ++it) {
        board.rows.push_back({*it->first.accountID, it->second->name, it->second->place.score});
    }
    board.rank = 0;
    board.score = 0;
    if (auto found = entries.find(accountID); found != entries.end()) {
        board.score = found->second.place.score;
        board.rank = static_cast<std::int32_t>(
            order.order_of_key(Key{found->second.place, &found->first}) + 1);
    }
}
