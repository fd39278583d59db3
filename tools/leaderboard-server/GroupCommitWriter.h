#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "LeaderboardStore.h"
#include "StoreWrite.h"

// The one thread that writes a store. Writes queue up while a commit runs and go together in
// the next transaction (group commit), so the cost of making a commit durable is shared; each
// write's caller hears of it only after the commit that holds it.
class GroupCommitWriter {
  public:
    // The backend's side, called on the writer's thread only.
    class Target {
      public:
        virtual ~Target() = default;
        // Applies the writes in one transaction and commits it durably, or changes nothing
        // and throws. One outcome per write, in order (Named for scores).
        virtual std::vector<LeaderboardStore::Naming> Commit(
            std::span<const StoreWrite> writes) = 0;
    };

    static constexpr std::size_t kMaxBatch = 1024;

    explicit GroupCommitWriter(Target& target);
    // Commits what is queued, then stops.
    ~GroupCommitWriter();
    GroupCommitWriter(const GroupCommitWriter&) = delete;
    GroupCommitWriter& operator=(const GroupCommitWriter&) = delete;

    // Queues the write; `done` is called on the writer's thread once it is committed or has
    // failed, and should hand any real work to another thread.
    void Write(StoreWrite write, LeaderboardStore::WriteDone done);

    // Writes queued for the next commit.
    std::size_t Waiting();

  private:
    struct Pending {
        StoreWrite write;
        LeaderboardStore::WriteDone done;
    };

    void Run();
    void CommitBatch(std::vector<Pending>& batch);
    static void Tell(Pending& pending, std::exception_ptr failure,
                     LeaderboardStore::Naming outcome);

    Target& target_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<Pending> queue_;
    bool stopping_ = false;
    std::thread thread_;
};
