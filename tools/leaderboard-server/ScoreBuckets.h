#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The score ranges a day's rank summary counts players in, so that a rank can be read from the
// database without counting every row ahead: the players of the buckets above a score, then the
// rows ahead of it inside its own bucket. Scores below 4,096 (every night's score) have a bucket
// each, so inside one only ties are counted; above, each doubling is cut in 256, so a bucket
// holds less than 1/256 of the scores of its size and there are at most 17,152 buckets for all
// positive 64-bit scores. Negative scores mirror the positive ones. A higher score never has a
// lower bucket.
class ScoreBuckets {
  public:
    // Stored counts follow this definition: a change to it needs a new version, which makes
    // every store rebuild its summary on open.
    static constexpr std::int64_t kVersion = 1;

    static std::int64_t Of(std::int64_t score);
    // The highest score that falls in `bucket`.
    static std::int64_t Highest(std::int64_t bucket);
    // The same as Of, as an SQL expression that SQLite and PostgreSQL both read, of the integer
    // expression `score` (evaluated more than once, so a column or a parameter).
    static std::string Sql(std::string_view score);

  private:
    static constexpr int kExactBits = 12;
    static constexpr int kStepBits = 8;
    static constexpr std::int64_t kExact = std::int64_t{1} << kExactBits;
    static constexpr std::int64_t kSteps = std::int64_t{1} << kStepBits;

    static std::int64_t OfNonNegative(std::int64_t score);
    static std::int64_t LowestNonNegative(std::int64_t bucket);
    static std::int64_t HighestNonNegative(std::int64_t bucket);
    static std::string NonNegativeSql(const std::string& score);
};
