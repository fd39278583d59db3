/*
 * Checks the order in which event listeners are called, including when one removes itself, and the
 * bounds and repeatability of the random ranges.
 */
#include <gtest/gtest.h>

#include "host/Event.h"
#include "host/Random.h"

TEST(Event, OrderDoubleSubscriptionAndUnsubscribingDuringARaise) {
    host::Event<int> event;
    std::vector<std::string> calls;
    // Declared before subscribing because the listener captures it by reference and reads its own
    // id during the raise.
    host::Event<int>::Id second = 0;
    event.Subscribe([&](int v) { calls.push_back("first " + std::to_string(v)); });
    second = event.Subscribe([&](int) {
        calls.push_back("second");
        event.Unsubscribe(second);  // removes itself mid-raise
    });
    auto third = [&](int) { calls.push_back("third"); };
    event.Subscribe(third);
    // The same callable subscribed twice counts as two listeners and is called twice per raise.
    event.Subscribe(third);
    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second", "third", "third", "first 2",
                                               "third", "third"}));
    EXPECT_EQ(event.ListenerCount(), 3u);
}

TEST(RandomRanges, IntegersAreHalfOpenAndFloatsClosed) {
    host::Random random(7);
    bool sawLow = false;
    for (int i = 0; i < 20000; ++i) {
        const int n = random.Range(0, 3);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3);
        // Shows that the lower bound really is drawn, not merely allowed.
        sawLow |= n == 0;
        const float f = random.Range(0.0f, 1.0f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    // A half-open range from 5 to 5 is empty, yet the call returns the bound itself.
    EXPECT_EQ(random.Range(5, 5), 5);
    host::Random a(42), b(42);
    EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000)) << "seeded sources repeat";
}
