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

    ConnectionPool(Opener open, std::size_t cap) : open_(std::move(open)), cap_(cap ? cap : 1) {}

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

    // Opens connections until `count` are idle (within the cap), so that the first requests
    // do not wait for them.
    void Open(std::size_t count) {
        std::lock_guard lock(mutex_);
        for (; idle_.size() < count && opened_ < cap_; ++opened_)
            idle_.push_back(open_());
    }

  private:
    std::unique_ptr<Connection> Take() {
        std::unique_lock lock(mutex_);
        returned_.wait(lock, [this] { return !idle_.empty() || opened_ < cap_; });
        if (!idle_.empty()) {
            auto connection = std::move(idle_.back());
            idle_.pop_back();
            return connection;
        }
        ++opened_;
        lock.unlock();
        try {
            return open_();
        } catch (...) {
            Drop();
            throw;
        }
    }

    void Give(std::unique_ptr<Connection> connection) {
        {
            std::lock_guard lock(mutex_);
            idle_.push_back(std::move(connection));
        }
        returned_.notify_one();
    }

    void Drop() {
        {
            std::lock_guard lock(mutex_);
            --opened_;
        }
        returned_.notify_one();
    }

    Opener open_;
    std::size_t cap_;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<Connection>> idle_;
    std::size_t opened_ = 0;
};
