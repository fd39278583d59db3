#include "WriteRateLimiter.h"

#include <algorithm>

namespace {

constexpr std::size_t kFirstSweep = 1024;

}  // namespace

WriteRateLimiter::WriteRateLimiter(int perMinute)
    : capacity_(perMinute), perSecond_(perMinute / 60.0), sweepAt_(kFirstSweep) {}

double WriteRateLimiter::Refilled(const Bucket& bucket, Clock::time_point now) const {
    std::chrono::duration<double> waited = now - bucket.filled;
    return std::min(capacity_, bucket.tokens + waited.count() * perSecond_);
}

bool WriteRateLimiter::Allow(const std::string& address, Clock::time_point now) {
    if (capacity_ <= 0) {
        return true;
    }
    std::lock_guard lock(mutex_);
    auto [entry, added] = buckets_.try_emplace(address, Bucket{capacity_, now});
    Bucket& bucket = entry->second;
    bucket.tokens = Refilled(bucket, now);
    bucket.filled = now;
    bool allowed = bucket.tokens >= 1.0;
    if (allowed) {
        bucket.tokens -= 1.0;
    }
    if (added && buckets_.size() >= sweepAt_) {
        ForgetFullBuckets(now);
    }
    return allowed;
}

// A full bucket is no different from one never made. Sweeping again only once the map has
// doubled keeps the cost per write constant.
void WriteRateLimiter::ForgetFullBuckets(Clock::time_point now) {
    std::erase_if(buckets_,
                  [&](const auto& entry) { return Refilled(entry.second, now) >= capacity_; });
    sweepAt_ = std::max(kFirstSweep, 2 * buckets_.size());
}
