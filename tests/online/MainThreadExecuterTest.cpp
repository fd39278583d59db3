/*
 * Checks that work queued from several threads runs once, in queue order, on the main thread.
 * executeInUpdate only stores an action and a later frame runs it, so the tests queue work, step
 * the world and then look at what ran. The executer is reached through static members, so SetUp
 * ties it to each test's own engine first.
 */
#include "online/match/MainThreadExecuter.h"

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "host/Engine.h"
#include "host/testing/TestWorld.h"

namespace {

class MainThreadExecuterTest : public ::testing::Test {
  protected:
    void SetUp() override { MainThreadExecuter::Init(world.engine(), false); }

    host::testing::TestWorld world;
};

TEST_F(MainThreadExecuterTest, RunsWorkFromThreeThreadsOnceEachInQueueOrderOnTheMainThread) {
    std::mutex orderLock;
    std::vector<std::pair<int, int>> queued;
    std::vector<std::pair<int, int>> ran;
    std::vector<std::thread::id> ranOn;
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                // Queue and note under one lock, so `queued` is the order the queue saw.
                std::lock_guard lock(orderLock);
                MainThreadExecuter::executeInUpdate([&, t, i] {
                    ran.emplace_back(t, i);
                    ranOn.push_back(std::this_thread::get_id());
                });
                queued.emplace_back(t, i);
            }
        });
    }
    // After the joins all 600 actions are queued, and `queued` can be read without its lock. `ran`
    // and `ranOn` need none, as the actions run on this thread.
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_TRUE(ran.empty());
    world.Frames(1);
    EXPECT_EQ(ran, queued);
    EXPECT_EQ(std::count(ranOn.begin(), ranOn.end(), std::this_thread::get_id()), 600);
    world.Frames(2);
    EXPECT_EQ(ran.size(), 600u);
}

TEST_F(MainThreadExecuterTest, WorkQueuedByWorkRunsInTheNextFrame) {
    std::vector<int> ran;
    // The inner action must wait a frame; otherwise work that queues itself again could keep one
    // frame going forever.
    MainThreadExecuter::executeInUpdate([&] {
        ran.push_back(1);
        MainThreadExecuter::executeInUpdate([&] { ran.push_back(2); });
    });
    world.Frames(1);
    EXPECT_EQ(ran, std::vector<int>{1});
    world.Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(MainThreadExecuterTest, RejectsAnEmptyAction) {
    try {
        MainThreadExecuter::executeInUpdate({});
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "action");
    }
    // The refused action must not leave the queue marked as having work.
    EXPECT_TRUE(MainThreadExecuter::noActionQueueToExecuteUpdateFunc);
}

TEST_F(MainThreadExecuterTest, InitMakesOneExecuterThatOutlivesSceneLoads) {
    // SetUp has already called Init, so this second call must not add another executer.
    MainThreadExecuter::Init(world.engine(), false);
    world.LoadScene("Other", [](host::Engine&, host::Scene&) {});
    world.Frames(2);
    ASSERT_TRUE(MainThreadExecuter::instance);
    int executers = 0;
    for (const auto& root : world.engine().Scenes().PersistentScene().Roots()) {
        executers += root->name == "MainThreadExecuter";
    }
    EXPECT_EQ(executers, 1);
    bool ran = false;
    MainThreadExecuter::executeInUpdate([&] { ran = true; });
    world.Frames(1);
    EXPECT_TRUE(ran);
}

}  // namespace
