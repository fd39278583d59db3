#pragma once
#include <cstdint>
#include <random>

namespace host {

// The one seedable random source of the engine. Integer ranges are half-open [a, b) and float
// ranges closed [a, b]; an empty or reversed integer range yields a.
class Random {
  public:
    explicit Random(std::uint64_t seed = 5489u) : generator_(seed) {}

    void Seed(std::uint64_t seed) { generator_.seed(seed); }
    int Range(int minInclusive, int maxExclusive);
    float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }
    std::mt19937_64& Generator() { return generator_; }

  private:
    std::mt19937_64 generator_;
};

}  // namespace host
