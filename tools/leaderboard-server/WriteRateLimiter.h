#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

// A token bucket per client address: each write takes a token, and a bucket refills at
// `perMinute` tokens a minute up to `perMinute`, so a client may write in bursts but not
// faster than that for long. Safe to call from many threads at once; memory grows with the
// addresses seen within about a minute, not with all of them.
class WriteRateLimiter {
  public:
    using Clock = std::chrono::steady_clock;

    // 0: no limit.
    explicit WriteRateLimiter(int perMinute);

    // True when `address` may write now (and the write is counted).
    bool Allow(const std::string& address, Clock::time_point now = Clock::now());

  private:
    struct Bucket {
        double tokens;
        Clock::time_point filled;
    };

    double Refilled(const Bucket& bucket, Clock::time_point now) const;
    void ForgetFullBuckets(Clock::time_point now);

    double capacity_;
    double perSecond_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    std::size_t sweepAt_;
};
