#include "WriteRateLimiter.h"

#include <algorithm>

namespace {

constexpr std::size_t firstSweep = 1024;

}  // namespace

WriteRateLimiter::WriteRateLimiter(int perMinute)
    : capacity(perMinute), perSecond(perMinute / 60.0), sweepAt(firstSweep) {}

double WriteRateLimiter::Refilled(const Bucket& bucket, Clock::time_point now) const {
    std::chrono::duration<double> waited = now - bucket.filled;
    return std::min(capacity, bucket.tokens + waited.count() * perSecond);
}

bool WriteRateLimiter::Allow(const std::string& address, Clock::time_point now) {
    if (capacity <= 0) {
        return true;
    }
    std::lock_guard lock(mutex);
    auto [entry, added] = buckets.try_emplace(address, Bucket{capacity, now});
    Bucket& bucket = entry->second;
    bucket.tokens = Refilled(bucket, now);
    bucket.filled = now;
    bool allowed = bucket.tokens >= 1.0;
    if (allowed) {
        bucket.tokens -= 1.0;
    }
    if (added && buckets.size() >= sweepAt) {
        ForgetFullBuckets(now);
    }
    return allowed;
}

// A full bucket is no different from one never made. Sweeping again only once the map has
// doubled keeps the cost per write constant.
void WriteRateLimiter::ForgetFullBuckets(Clock::time_point now) {
    std::erase_if(buckets,
                  [&](const auto& entry) { return Refilled(entry.second, now) >= capacity; });
    sweepAt = std::max(firstSweep, 2 * buckets.size());
}
