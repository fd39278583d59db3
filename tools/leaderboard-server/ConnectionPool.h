#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

// Database connections of one kind, opened when first needed up to a cap and lent to one
// caller at a time, so each worker thread in practice reads through a connection of its own.
// A connection whose use threw is closed rather than lent again.
template <class Connection>
class ConnectionPool {
  public:
    using Opener = std::function<std::unique_ptr<Connection>()>;

    ConnectionPool(Opener open, std::size_t cap) : open(std::move(open)), cap(cap ? cap : 1) {}

    template <class Use>
    auto With(Use&& use) {
        std::unique_ptr<Connection> connection = Take();
        try {
            if constexpr (std::is_void_v<decltype(use(*connection))>) {
                use(*connection);
                Give(std::move(connection));
            } else {
                auto result = use(*connection);
                Give(std::move(connection));
                return result;
            }
        } catch (...) {
            Drop();
            throw;
        }
    }

  private:
    std::unique_ptr<Connection> Take() {
        std::unique_lock lock(mutex);
        returned.wait(lock, [this] { return !idle.empty() || opened < cap; });
        if (!idle.empty()) {
            auto connection = std::move(idle.back());
            idle.pop_back();
            return connection;
        }
        ++opened;
        lock.unlock();
        try {
            return open();
        } catch (...) {
            Drop();
            throw;
        }
    }

    void Give(std::unique_ptr<Connection> connection) {
        {
            std::lock_guard lock(mutex);
            idle.push_back(std::move(connection));
        }
        returned.notify_one();
    }

    void Drop() {
        {
            std::lock_guard lock(mutex);
            --opened;
        }
        returned.notify_one();
    }

    Opener open;
    std::size_t cap;
    std::mutex mutex;
    std::condition_variable returned;
    std::vector<std::unique_ptr<Connection>> idle;
    std::size_t opened = 0;
};
