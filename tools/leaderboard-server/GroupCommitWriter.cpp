#include "GroupCommitWriter.h"

#include <spdlog/spdlog.h>

GroupCommitWriter::GroupCommitWriter(Target& target, Durability durability)
    : target_(target), durability_(durability) {
    if (durability_ == Durability::Apart) {
        syncer_ = std::thread([this] { Sync(); });
    }
    thread_ = std::thread([this] { Run(); });
}

// The writer commits what is queued, then the syncer makes it durable and answers it.
GroupCommitWriter::~GroupCommitWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_one();
    thread_.join();
    if (syncer_.joinable()) {
        {
            std::lock_guard lock(syncMutex_);
            writerDone_ = true;
        }
        committed_.notify_one();
        syncer_.join();
    }
}

void GroupCommitWriter::Write(StoreWrite write, LeaderboardStore::WriteDone done) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({std::move(write), std::move(done), nullptr});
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
            if (queue_.empty()) {
                return;
            }
            while (!queue_.empty() && batch.size() < kMaxBatch) {
                batch.push_back(std::move(queue_.front()));
                queue_.pop_front();
            }
        }
        CommitBatch(batch);
        if (durability_ == Durability::Apart) {
            HandOver(batch);
        } else {
            for (Pending& pending : batch) {
                Tell(pending);
            }
        }
        batch.clear();
    }
}

// When the batch as a whole fails, each write is tried alone, so one bad write fails only
// its own caller.
void GroupCommitWriter::CommitBatch(std::vector<Pending>& batch) {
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
            batch[i].outcome = outcomes[i];
        }
        return;
    } catch (const std::exception& error) {
        if (batch.size() == 1) {
            batch[0].failure = std::current_exception();
            return;
        }
        spdlog::warn("a commit of {} writes failed, writing them one by one: {}", batch.size(),
                     error.what());
    }
    for (std::size_t i = 0; i < batch.size(); ++i) {
        try {
            batch[i].outcome = target_.Commit(std::span(&writes[i], 1)).at(0);
        } catch (const std::exception&) {
            batch[i].failure = std::current_exception();
        }
    }
}

void GroupCommitWriter::HandOver(std::vector<Pending>& batch) {
    {
        std::lock_guard lock(syncMutex_);
        for (Pending& pending : batch) {
            unsynced_.push_back(std::move(pending));
        }
    }
    committed_.notify_one();
}

// What was committed before a sync begins is what that sync covers: it is taken first.
void GroupCommitWriter::Sync() {
    std::vector<Pending> synced;
    for (;;) {
        {
            std::unique_lock lock(syncMutex_);
            committed_.wait(lock, [this] { return writerDone_ || !unsynced_.empty(); });
            if (unsynced_.empty()) {
                return;
            }
            synced.swap(unsynced_);
        }
        std::exception_ptr failure;
        try {
            target_.MakeDurable();
        } catch (const std::exception& error) {
            spdlog::error("{} committed writes may not be on the disk: {}", synced.size(),
                          error.what());
            failure = std::current_exception();
        }
        for (Pending& pending : synced) {
            if (failure && !pending.failure) {
                pending.failure = failure;
            }
            Tell(pending);
        }
        synced.clear();
    }
}

// A caller's mistake must not stop the writer for everyone else.
void GroupCommitWriter::Tell(Pending& pending) {
    try {
        pending.done(std::move(pending.failure), pending.outcome);
    } catch (const std::exception& error) {
        spdlog::error("after a write: {}", error.what());
    }
}
