#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace host {

// A multicast event: listeners run in subscription order; subscribing twice calls twice, and
// unsubscribing (any listener, even the running one) during a raise is safe.
template <typename... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id Subscribe(Listener listener) {
        const Id id = ++lastId_;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }

    // Removes one subscription; unknown ids are ignored.
    void Unsubscribe(Id id) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(),
                               [id](const Entry& e) { return e.id == id; });
        if (it == listeners_.end())
            return;
        if (raising_ > 0) {
            it->removed = true;
        } else {
            listeners_.erase(it);
        }
    }

    void Clear() {
        if (raising_ > 0) {
            for (auto& e : listeners_)
                e.removed = true;
        } else {
            listeners_.clear();
        }
    }

    // Listeners added during a raise are first called by the next raise.
    void Raise(Args... args) {
        ++raising_;
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (listeners_[i].removed)
                continue;
            Listener copy = listeners_[i].listener;  // the listener may unsubscribe itself
            copy(args...);
        }
        if (--raising_ == 0) {
            std::erase_if(listeners_, [](const Entry& e) { return e.removed; });
        }
    }

    std::size_t ListenerCount() const {
        return static_cast<std::size_t>(std::count_if(listeners_.begin(), listeners_.end(),
                                                      [](const Entry& e) { return !e.removed; }));
    }

  private:
    struct Entry {
        Id id;
        Listener listener;
        bool removed = false;
    };
    std::vector<Entry> listeners_;
    Id lastId_ = 0;
    int raising_ = 0;
};

}  // namespace host
