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
// write's caller hears of it only after the commit that holds it is durable.
//
// A target whose commits reach the disk only when it is told to (Durability::Apart) is told so
// on a second thread, which syncs everything committed since its last sync at once while the
// writer goes on with the next transactions; a write is answered after the first sync that
// began once its commit was done. The disk's latency then delays answers without holding up
// the writes behind them.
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
        // With Durability::Apart, on the syncing thread: makes every commit made so far
        // durable, or throws.
        virtual void MakeDurable() {}
    };

    enum class Durability { InCommit, Apart };

    static constexpr std::size_t kMaxBatch = 1024;

    explicit GroupCommitWriter(Target& target, Durability durability = Durability::InCommit);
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
        // How its commit ended, once it has been tried.
        std::exception_ptr failure;
        LeaderboardStore::Naming outcome = LeaderboardStore::Naming::Named;
    };

    void Run();
    void CommitBatch(std::vector<Pending>& batch);
    void HandOver(std::vector<Pending>& batch);
    void Sync();
    static void Tell(Pending& pending);

    Target& target_;
    const Durability durability_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<Pending> queue_;
    bool stopping_ = false;
    // Committed, waiting for a sync (Durability::Apart).
    std::mutex syncMutex_;
    std::condition_variable committed_;
    std::vector<Pending> unsynced_;
    bool writerDone_ = false;
    std::thread syncer_;
    std::thread thread_;
};
