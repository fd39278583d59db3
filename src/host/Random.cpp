#include "host/Random.h"

namespace host {
namespace {

// Both compilers the game is built with have a 128-bit integer; it is an extension of theirs.
__extension__ using Wide = unsigned __int128;

// A uniform draw from [0, range) by Lemire's multiply-and-shift method, as GCC's library maps
// a 64-bit generator to an integer range. Written out rather than left to
// std::uniform_int_distribution, whose mapping each standard library chooses for itself: the
// same seed must give the same night on every platform (the browser's library is another).
std::uint64_t Below(std::mt19937_64& generator, std::uint64_t range) {
    Wide product = static_cast<Wide>(generator()) * range;
    auto low = static_cast<std::uint64_t>(product);
    if (low < range) {
        const std::uint64_t threshold = (0 - range) % range;
        while (low < threshold) {
            product = static_cast<Wide>(generator()) * range;
            low = static_cast<std::uint64_t>(product);
        }
    }
    return static_cast<std::uint64_t>(product >> 64);
}

}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) -
                                                  static_cast<std::int64_t>(minInclusive));
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(Below(generator_, span)));
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive)
        return minInclusive;
    // Drawing on the 2^24 grid of [0, 1] includes both ends exactly.
    constexpr std::uint64_t steps = 1u << 24;
    const double unit =
        static_cast<double>(Below(generator_, steps + 1)) / static_cast<double>(steps);
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * unit);
}

}  // namespace host
