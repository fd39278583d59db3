#include "BoardCache.h"

#include <algorithm>
#include <vector>

std::shared_ptr<BoardCache::Slot> BoardCache::Find(const Day& day) {
    std::lock_guard lock(mutex_);
    auto found = slots_.find(day);
    return found == slots_.end() ? nullptr : found->second;
}

// Keeps the newest days of each game; day texts are yyyy-MM-dd, so they sort by date.
std::shared_ptr<BoardCache::Slot> BoardCache::FindOrAdd(const Day& day) {
    std::lock_guard lock(mutex_);
    std::shared_ptr<Slot> slot = slots_[day];
    if (!slot) {
        slot = slots_[day] = std::make_shared<Slot>();
        auto first = slots_.lower_bound({day.first, ""});
        auto end = slots_.lower_bound({day.first + '\0', ""});
        std::size_t days = static_cast<std::size_t>(std::distance(first, end));
        for (; days > kMaxDaysPerGame; --days) {
            first = slots_.erase(first);
        }
    }
    return slot;
}

void BoardCache::Read(const std::string& game, const std::string& day, const std::string& accountID,
                      int rowLimit, LeaderboardStore::Board& board) {
    Day key{game, day};
    auto slot = FindOrAdd(key);
    std::shared_ptr<const std::vector<LeaderboardStore::Row>> top;
    {
        std::lock_guard lock(slot->mutex);
        if (!slot->loaded) {
            loader_(game, day, slot->board);
            slot->loaded = true;
        }
        slot->board.Find(accountID, board);
        top = slot->board.Top(rowLimit);
    }
    auto shown =
        std::min<std::size_t>(top->size(), static_cast<std::size_t>(std::max(rowLimit, 0)));
    board.rows.assign(top->begin(), top->begin() + static_cast<std::ptrdiff_t>(shown));
}

void BoardCache::Put(const std::string& game, const std::string& day, const std::string& accountID,
                     DailyBoard::Place place, std::optional<std::string> name) {
    if (auto slot = Find({game, day})) {
        std::lock_guard lock(slot->mutex);
        if (slot->loaded) {
            slot->board.Put(accountID, place, std::move(name));
        }
    }
}

void BoardCache::Rename(const std::string& accountID, const std::string& name) {
    std::vector<std::shared_ptr<Slot>> all;
    {
        std::lock_guard lock(mutex_);
        for (auto& [day, slot] : slots_) {
            all.push_back(slot);
        }
    }
    for (auto& slot : all) {
        std::lock_guard lock(slot->mutex);
        if (slot->loaded) {
            slot->board.Rename(accountID, name);
        }
    }
}
