#include <random>

#include <gtest/gtest.h>

#include "host/Random.h"

// Recorded sessions and the browser build rely on one seed giving one night everywhere: the
// engine maps its generator to ranges itself, in the way this (GCC's) library does, so that
// what was recorded before keeps replaying and another library gives the same draws.
TEST(Random, RangesDrawWhatTheDesktopLibraryDrawsForTheSameSeed) {
    struct Case {
        int least;
        int beyond;
    };
    const Case cases[] = {{0, 1}, {0, 2}, {-5, 5}, {0, 7}, {-1000, 3000000}, {0, 1 << 30}};
    for (const Case& c : cases) {
        host::Random random(42);
        std::mt19937_64 reference(42);
        for (int i = 0; i < 2000; ++i) {
            std::uniform_int_distribution<int> pick(c.least, c.beyond - 1);
            ASSERT_EQ(random.Range(c.least, c.beyond), pick(reference))
                << "[" << c.least << ", " << c.beyond << ") draw " << i;
        }
    }
    host::Random random(9);
    std::mt19937_64 reference(9);
    for (int i = 0; i < 2000; ++i) {
        std::uniform_int_distribution<std::uint64_t> grid(0, 1u << 24);
        const double unit = static_cast<double>(grid(reference)) / static_cast<double>(1u << 24);
        ASSERT_EQ(random.Range(2.0f, 3.0f), static_cast<float>(2.0f + 1.0f * unit));
    }
}
