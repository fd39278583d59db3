/*
 * Runs the writer against a fake target to show how writes from many threads are grouped into
 * commits and how the outcomes find their way back. The first test holds the target inside a
 * commit until twenty writes have queued up. The second lets it run freely and mixes in one write
 * that fails. The calling threads block until their own outcome arrives, so joining them means
 * that all writes are settled.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "GroupCommitWriter.h"

namespace {

// Write, waiting for the outcome; a failure is thrown.
LeaderboardStore::Naming Wait(GroupCommitWriter& writer, StoreWrite write) {
    // The callback refers to this local promise, which stays alive because the function does not
    // return until the outcome has been set. An exception stored in it is thrown again by get().
    std::promise<LeaderboardStore::Naming> outcome;
    writer.Write(std::move(write),
                 [&outcome](std::exception_ptr failure, LeaderboardStore::Naming naming) {
                     if (failure) {
                         outcome.set_exception(failure);
                     } else {
                         outcome.set_value(naming);
                     }
                 });
    return outcome.get_future().get();
}

// Records each commit; the first one waits until the test lets it go, so that what queues up
// meanwhile must share the next. A score of -1 fails its commit.
class FakeTarget : public GroupCommitWriter::Target {
  public:
    std::vector<LeaderboardStore::Naming> Commit(std::span<const StoreWrite> writes) override {
        std::unique_lock lock(mutex);
        entered = true;
        changed.notify_all();
        // Waiting gives up the mutex, so the test can take it to release the commit. The flag is
        // not reset, so later commits pass straight through.
        changed.wait(lock, [this] { return released; });
        std::vector<LeaderboardStore::Naming> outcomes;
        for (const auto& write : writes) {
            // Throwing here abandons the whole batch before its size is recorded.
            if (auto* score = std::get_if<ScoreWrite>(&write); score && score->score < 0) {
                throw std::runtime_error("poisoned");
            }
            // Names and scores get different outcomes, so a caller that was handed another's
            // result can be noticed.
            outcomes.push_back(std::holds_alternative<NameWrite>(write)
                                   ? LeaderboardStore::Naming::Taken
                                   : LeaderboardStore::Naming::Named);
        }
        batches.push_back(writes.size());
        return outcomes;
    }

    void WaitUntilCommitting() {
        std::unique_lock lock(mutex);
        // The flag covers the case where the commit was entered before this wait began, when the
        // notification has already gone by.
        changed.wait(lock, [this] { return entered; });
    }
    void Release() {
        std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }

    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false;
    bool released = false;
    std::vector<std::size_t> batches;  // sizes of the commits that held
};

TEST(GroupCommitWriterTest, WritesQueuedDuringACommitShareTheNext) {
    FakeTarget target;
    // Declared after the target it refers to, so it is destroyed first.
    GroupCommitWriter writer(target);
    std::thread first([&] { Wait(writer, ScoreWrite{"g", "d", "first", 1}); });
    target.WaitUntilCommitting();
    std::vector<std::thread> others;
    for (int i = 0; i < 20; ++i) {
        others.emplace_back([&, i] { Wait(writer, ScoreWrite{"g", "d", std::to_string(i), i}); });
    }
    while (writer.Waiting() < 20) {  // all of them behind the held commit
        std::this_thread::yield();
    }
    target.Release();
    first.join();
    for (auto& other : others) {
        other.join();
    }
    // One commit for the held write and one for the twenty behind it. Had they been committed
    // singly, there would be 21.
    ASSERT_EQ(target.batches.size(), 2u);
    EXPECT_EQ(target.batches[0], 1u);
    EXPECT_EQ(target.batches[1], 20u);
}

TEST(GroupCommitWriterTest, AFailingWriteFailsOnlyItsOwnCaller) {
    FakeTarget target;
    // Released at the start, so no commit is held. Batch sizes then depend on timing and are not
    // checked.
    target.Release();
    GroupCommitWriter writer(target);
    std::vector<std::thread> writers;
    std::mutex mutex;
    int failures = 0;
    int taken = 0;
    for (int i = 0; i < 16; ++i) {
        writers.emplace_back([&, i] {
            try {
                // The failing write may share a batch with others, yet the remaining 15 callers
                // must not see its error. Names are written for 0, 4, 8 and 12, which gives the
                // four taken outcomes expected below.
                if (i == 5) {
                    Wait(writer, ScoreWrite{"g", "d", "bad", -1});
                } else if (i % 4 == 0) {
                    if (Wait(writer, NameWrite{"a", "n", "n"}) == LeaderboardStore::Naming::Taken) {
                        std::lock_guard lock(mutex);
                        ++taken;
                    }
                } else {
                    Wait(writer, ScoreWrite{"g", "d", std::to_string(i), i});
                }
            } catch (const std::runtime_error&) {
                std::lock_guard lock(mutex);
                ++failures;
            }
        });
    }
    for (auto& thread : writers) {
        thread.join();
    }
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(taken, 4);  // outcomes reach the right callers
}

}  // namespace
