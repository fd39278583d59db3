#include "ScoreBuckets.h"

#include <bit>

// A negative score s is counted as -1 - s, which is never negative, so even the lowest 64-bit
// score has a bucket and the order is kept.
std::int64_t ScoreBuckets::Of(std::int64_t score) {
    return score < 0 ? -1 - OfNonNegative(-1 - score) : OfNonNegative(score);
}

std::int64_t ScoreBuckets::Highest(std::int64_t bucket) {
    return bucket < 0 ? -1 - LowestNonNegative(-1 - bucket) : HighestNonNegative(bucket);
}

// Past the exact range, a score of top bit `top` falls in its doubling's part given by the
// kStepBits bits below that top bit.
std::int64_t ScoreBuckets::OfNonNegative(std::int64_t score) {
    if (score < kExact)
        return score;
    int top = 63 - std::countl_zero(static_cast<std::uint64_t>(score));
    return kExact + (top - kExactBits - 1) * kSteps + (score >> (top - kStepBits));
}

std::int64_t ScoreBuckets::LowestNonNegative(std::int64_t bucket) {
    if (bucket < kExact)
        return bucket;
    std::int64_t doubling = (bucket - kExact) / kSteps;
    std::int64_t part = (bucket - kExact) % kSteps + kSteps;
    return part << (doubling + kExactBits - kStepBits);
}

std::int64_t ScoreBuckets::HighestNonNegative(std::int64_t bucket) {
    if (bucket < kExact)
        return bucket;
    std::int64_t doubling = (bucket - kExact) / kSteps;
    return LowestNonNegative(bucket) +
           ((std::int64_t{1} << (doubling + kExactBits - kStepBits)) - 1);
}

std::string ScoreBuckets::Sql(std::string_view score) {
    std::string s(score);
    return "(CASE WHEN " + s + " >= 0 THEN " + NonNegativeSql(s) + " ELSE -1 - " +
           NonNegativeSql("(-1 - " + s + ")") + " END)";
}

// One branch per doubling, as neither database has a portable count of leading zeros; the
// shifts are in parentheses since SQLite ranks them below + and -.
std::string ScoreBuckets::NonNegativeSql(const std::string& score) {
    std::string sql = "(CASE WHEN " + score + " < " + std::to_string(kExact) + " THEN " + score;
    for (int top = kExactBits; top < 63; ++top) {
        std::string bucket = std::to_string(kExact + (top - kExactBits - 1) * kSteps) + " + (" +
                             score + " >> " + std::to_string(top - kStepBits) + ")";
        if (top == 62) {
            sql += " ELSE " + bucket;
        } else {
            sql += " WHEN " + score + " < " + std::to_string(std::int64_t{1} << (top + 1)) +
                   " THEN " + bucket;
        }
    }
    return sql + " END)";
}
