#include "GroupCommitWriter.h"

#include <spdlog/spdlog.h>

GroupCommitWriter::GroupCommitWriter(Target& target) : target(target), thread([this] { Run(); }) {}

GroupCommitWriter::~GroupCommitWriter() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    queued.notify_one();
    thread.join();
}

LeaderboardStore::Naming GroupCommitWriter::Write(StoreWrite write) {
    std::future<LeaderboardStore::Naming> done;
    {
        std::lock_guard lock(mutex);
        queue.push_back({std::move(write), {}});
        done = queue.back().done.get_future();
    }
    queued.notify_one();
    return done.get();
}

void GroupCommitWriter::Run() {
    std::vector<Pending> batch;
    for (;;) {
        {
            std::unique_lock lock(mutex);
            queued.wait(lock, [this] { return stopping || !queue.empty(); });
            if (queue.empty()) {
                return;
            }
            while (!queue.empty() && batch.size() < maxBatch) {
                batch.push_back(std::move(queue.front()));
                queue.pop_front();
            }
        }
        CommitBatch(batch);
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
        auto outcomes = target.Commit(writes);
        outcomes.resize(batch.size(), LeaderboardStore::Naming::Named);
        for (std::size_t i = 0; i < batch.size(); ++i) {
            batch[i].done.set_value(outcomes[i]);
        }
        return;
    } catch (const std::exception& error) {
        if (batch.size() == 1) {
            batch[0].done.set_exception(std::current_exception());
            return;
        }
        spdlog::warn("a commit of {} writes failed, writing them one by one: {}", batch.size(),
                     error.what());
    }
    for (std::size_t i = 0; i < batch.size(); ++i) {
        try {
            auto outcomes = target.Commit(std::span(&writes[i], 1));
            batch[i].done.set_value(outcomes.empty() ? LeaderboardStore::Naming::Named
                                                     : outcomes[0]);
        } catch (const std::exception&) {
            batch[i].done.set_exception(std::current_exception());
        }
    }
}
