#pragma once
#include <chrono>
#include <string>

namespace host {

// A local calendar date and time of day.
struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const LocalDateTime&) const = default;
    std::string ToIsoString() const;
    // Parses "YYYY-MM-DDTHH:MM:SS" in the years 0001 to 9999; returns false and leaves `out` alone
    // on anything else.
    static bool Parse(const std::string& text, LocalDateTime& out);
};

// Where local date and time come from; injectable so tests and scripts fix "now".
class Clock {
  public:
    virtual ~Clock() = default;
    virtual LocalDateTime Now() const = 0;
    virtual std::chrono::system_clock::time_point UtcNow() const = 0;
    // Called once a frame with the real time that passed; a manual clock moves on by it.
    virtual void Advance(double /*realSeconds*/) {}
};

// The machine's clock in the system time zone.
class SystemClock final : public Clock {
  public:
    LocalDateTime Now() const override;
    std::chrono::system_clock::time_point UtcNow() const override;
};

// A clock that starts at a given local time and moves only when advanced (by frames or by hand).
class ManualClock final : public Clock {
  public:
    explicit ManualClock(LocalDateTime start = {2026, 1, 1, 12, 0, 0}, int utcOffsetSeconds = 0);
    LocalDateTime Now() const override;
    std::chrono::system_clock::time_point UtcNow() const override;
    void Advance(double realSeconds) override { elapsedSeconds_ += realSeconds; }
    void Set(LocalDateTime now);

  private:
    std::chrono::sys_seconds startAsUtc_;
    int utcOffsetSeconds_;
    double elapsedSeconds_ = 0;
};

}  // namespace host
