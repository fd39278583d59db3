/*
 * Callers on any thread queue writes, and one thread takes them in batches, commits each batch
 * through the target and then tells each write's caller the outcome. The mutex guards the queue
 * and the stop flag, and is not held during a commit or a callback.
 */
#include "GroupCommitWriter.h"

#include <spdlog/spdlog.h>

// The thread may run before this constructor returns, so thread_ is declared last and the queue,
// mutex and flag it uses already exist.
GroupCommitWriter::GroupCommitWriter(Target& target)
    : target_(target), thread_([this] { Run(); }) {}

GroupCommitWriter::~GroupCommitWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_one();
    thread_.join();
}

void GroupCommitWriter::Write(StoreWrite write, LeaderboardStore::WriteDone done) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({std::move(write), std::move(done)});
    }
    queued_.notify_one();
}

std::size_t GroupCommitWriter::Waiting() {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void GroupCommitWriter::Run() {
    std::vector<Pending> batch;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // An empty queue here means stopping. While writes remain the loop goes on, which is
            // how the destructor gets them committed before it joins.
            if (queue_.empty()) {
                return;
            }
            // Of 1500 queued writes, 1024 go now and 476 stay; the next wait returns at once for
            // them.
            while (!queue_.empty() && batch.size() < kMaxBatch) {
                batch.push_back(std::move(queue_.front()));
                queue_.pop_front();
            }
        }
        CommitBatch(batch);
        batch.clear();
    }
}

// When the batch as a whole fails, each write is tried alone, so one bad write fails only
// its own caller.
void GroupCommitWriter::CommitBatch(std::vector<Pending>& batch) {
    // The target takes a contiguous span, so the writes move out of the batch; they stay here for
    // the second attempt below.
    std::vector<StoreWrite> writes;
    writes.reserve(batch.size());
    for (auto& pending : batch) {
        writes.push_back(std::move(pending.write));
    }
    try {
        auto outcomes = target_.Commit(writes);
        if (outcomes.size() != batch.size()) {
            throw std::logic_error("a commit gave the wrong number of outcomes");
        }
        for (std::size_t i = 0; i < batch.size(); ++i) {
            // Tell catches a callback's std::exception, so it cannot send a batch already
            // committed into the retry below.
            Tell(batch[i], nullptr, outcomes[i]);
        }
        return;
    } catch (const std::exception& error) {
        // Trying a lone write again would only repeat the same commit, so its caller gets the
        // error at once.
        if (batch.size() == 1) {
            Tell(batch[0], std::current_exception(), LeaderboardStore::Naming::Named);
            return;
        }
        spdlog::warn("a commit of {} writes failed, writing them one by one: {}", batch.size(),
                     error.what());
    }
    // Relies on Commit changing nothing when it throws; otherwise these writes would be applied
    // twice.
    for (std::size_t i = 0; i < batch.size(); ++i) {
        try {
            Tell(batch[i], nullptr, target_.Commit(std::span(&writes[i], 1)).at(0));
        } catch (const std::exception&) {
            Tell(batch[i], std::current_exception(), LeaderboardStore::Naming::Named);
        }
    }
}

// A caller's mistake must not stop the writer for everyone else.
void GroupCommitWriter::Tell(Pending& pending, std::exception_ptr failure,
                             LeaderboardStore::Naming outcome) {
    try {
        pending.done(std::move(failure), outcome);
    } catch (const std::exception& error) {
        spdlog::error("after a write: {}", error.what());
    }
}
