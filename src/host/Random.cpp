/*
 * Draws uniform integers and floats from the object's one generator, so a seed fixes the whole
 * sequence of draws.
 */
#include "host/Random.h"

namespace host {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // The distribution includes both its ends, hence the minus one: Range(0, 3) picks 0, 1 or 2.
    std::uniform_int_distribution<int> pick(minInclusive, maxExclusive - 1);
    return pick(generator_);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive)
        return minInclusive;
    // Drawing on the 2^24 grid of [0, 1] includes both ends exactly.
    constexpr std::uint64_t steps = 1u << 24;
    std::uniform_int_distribution<std::uint64_t> pick(0, steps);
    const double unit = static_cast<double>(pick(generator_)) / static_cast<double>(steps);
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * unit);
}

}  // namespace host
