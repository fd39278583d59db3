#include "BoardCache.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <vector>

#include <spdlog/spdlog.h>

// The logger is made here, before any load's thread logs: the library makes it on first use
// behind a guard the thread checker cannot see into, so loads that were the first to log
// together were reported as racing on it.
BoardCache::BoardCache(Loader loader, DirectRead direct)
    : loader_(std::move(loader)), direct_(std::move(direct)) {
    spdlog::default_logger_raw();
}

BoardCache::~BoardCache() {
    std::lock_guard lock(loadsMutex_);
    for (Load& load : loads_)
        load.thread.join();
}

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
    bool load = false;
    {
        std::lock_guard lock(slot->mutex);
        if (slot->state == State::Loaded) {
            slot->board->Find(accountID, board);
            top = slot->board->Top(rowLimit);
        } else if (slot->state == State::Unloaded) {
            slot->state = State::Loading;
            load = true;
        }
    }
    if (!top) {
        if (load)
            StartLoad(key, slot);
        direct_(game, day, accountID, rowLimit, board);
        return;
    }
    auto shown =
        std::min<std::size_t>(top->size(), static_cast<std::size_t>(std::max(rowLimit, 0)));
    board.rows.assign(top->begin(), top->begin() + static_cast<std::ptrdiff_t>(shown));
}

// Finished loads are joined here, so threads never pile up over the days.
void BoardCache::StartLoad(const Day& day, std::shared_ptr<Slot> slot) {
    std::lock_guard lock(loadsMutex_);
    for (auto it = loads_.begin(); it != loads_.end();) {
        if (it->done->load()) {
            it->thread.join();
            it = loads_.erase(it);
        } else {
            ++it;
        }
    }
    auto done = std::make_shared<std::atomic<bool>>(false);
    loads_.push_back({std::thread([this, day, slot, done] {
                          Fill(day, *slot);
                          *done = true;
                      }),
                      done});
}

// The board is read outside its lock, so commits go on meanwhile; those made since the load
// began are applied over what it read, in commit order, which ends at the newest either way.
void BoardCache::Fill(const Day& day, Slot& slot) {
    auto board = std::make_unique<DailyBoard>();
    auto start = std::chrono::steady_clock::now();
    try {
        loader_(day.first, day.second, *board);
    } catch (const std::exception& error) {
        spdlog::error("cannot load the board of {} on {}: {}", day.first, day.second, error.what());
        std::lock_guard lock(slot.mutex);
        slot.state = State::Unloaded;  // the next read tries again
        slot.changes.clear();
        return;
    }
    std::lock_guard lock(slot.mutex);
    for (const Change& change : slot.changes)
        Apply(change, *board);
    slot.changes.clear();
    slot.changes.shrink_to_fit();
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    spdlog::info("loaded the board of {} on {}: {} players in {:.2f} s", day.first, day.second,
                 board->Size(), took.count());
    slot.board = std::move(board);
    slot.state = State::Loaded;
}

void BoardCache::Apply(const Change& change, DailyBoard& board) {
    if (change.place)
        board.Raise(change.accountID, *change.place, change.name, change.best);
    else if (change.name)
        board.Rename(change.accountID, *change.name);
}

void BoardCache::Put(const std::string& game, const std::string& day, const std::string& accountID,
                     DailyBoard::Place place, std::optional<std::string> name, std::int64_t best) {
    if (auto slot = Find({game, day})) {
        std::lock_guard lock(slot->mutex);
        if (slot->state == State::Loaded)
            slot->board->Raise(accountID, place, std::move(name), best);
        else if (slot->state == State::Loading)
            slot->changes.push_back({accountID, place, std::move(name), best});
    }
}

bool BoardCache::HoldsAtLeast(const std::string& game, const std::string& day,
                              const std::string& accountID, std::int64_t score) {
    auto slot = Find({game, day});
    if (!slot)
        return false;
    std::lock_guard lock(slot->mutex);
    if (slot->state != State::Loaded)
        return false;
    auto held = slot->board->ScoreOf(accountID);
    return held && *held >= score;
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
        if (slot->state == State::Loaded)
            slot->board->Rename(accountID, name);
        else if (slot->state == State::Loading)
            slot->changes.push_back({accountID, std::nullopt, name, 0});
    }
}

// A load still running fills a board that nobody finds any more.
void BoardCache::Reload() {
    std::lock_guard lock(mutex_);
    slots_.clear();
}
