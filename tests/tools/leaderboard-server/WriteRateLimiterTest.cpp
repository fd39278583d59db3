/*
 * Checks the limiter's burst, refill and separation of addresses. Times are passed in as offsets
 * from one start, so nothing sleeps and the results are exact.
 */
#include <gtest/gtest.h>

#include "WriteRateLimiter.h"

namespace {

using namespace std::chrono;

TEST(WriteRateLimiterTest, BurstsUpToTheShareThenRefillsPerAddress) {
    WriteRateLimiter limiter(60);  // one a second
    auto start = WriteRateLimiter::Clock::now();
    for (int i = 0; i < 60; ++i) {
        EXPECT_TRUE(limiter.Allow("a", start)) << i;
    }
    EXPECT_FALSE(limiter.Allow("a", start));
    EXPECT_TRUE(limiter.Allow("b", start));
    // At one a second, 0.9 has refilled here, too little for a write. At 1900 ms it is 1.9: one
    // write passes and the 0.9 left refuses the next.
    EXPECT_FALSE(limiter.Allow("a", start + milliseconds(900)));
    EXPECT_TRUE(limiter.Allow("a", start + milliseconds(1900)));
    EXPECT_FALSE(limiter.Allow("a", start + milliseconds(1900)));
    // Long idle refills to the share, not beyond it.
    int allowed = 0;
    while (limiter.Allow("a", start + hours(1))) {
        ++allowed;
    }
    EXPECT_EQ(allowed, 60);
}

TEST(WriteRateLimiterTest, ZeroIsNoLimit) {
    WriteRateLimiter limiter(0);
    auto now = WriteRateLimiter::Clock::now();
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(limiter.Allow("a", now));
    }
}

}  // namespace
