/*
 * Converts between calendar fields and time points for a system clock and a manual one.
 * ManualClock keeps its start as if local time were UTC, plus a separate count of elapsed seconds.
 * Now therefore needs no time zone, and the offset enters only in UtcNow.
 */
#include "host/Clock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace host {
namespace {

std::chrono::sys_seconds ToSysSeconds(const LocalDateTime& t) {
    using namespace std::chrono;
    const sys_days day = year_month_day{year{t.year}, month{static_cast<unsigned>(t.month)},
                                        std::chrono::day{static_cast<unsigned>(t.day)}};
    return day + hours{t.hour} + minutes{t.minute} + seconds{t.second};
}

LocalDateTime FromSysSeconds(std::chrono::sys_seconds s) {
    using namespace std::chrono;
    // floor rounds down before 1970 too: one second before the epoch gives 1969-12-31 with
    // 23:59:59 left over, not a negative time of day.
    const sys_days day = floor<days>(s);
    const year_month_day ymd{day};
    const hh_mm_ss<seconds> tod{s - day};
    return {static_cast<int>(ymd.year()),
            static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())),
            static_cast<int>(tod.hours().count()),
            static_cast<int>(tod.minutes().count()),
            static_cast<int>(tod.seconds().count())};
}

}  // namespace

std::string LocalDateTime::ToIsoString() const {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour,
                  minute, second);
    return text;
}

bool LocalDateTime::Parse(const std::string& text, LocalDateTime& out) {
    LocalDateTime t;
    char tail = 0;
    // The trailing %c catches leftovers: a "Z" after the seconds makes the count 7 instead of 6,
    // and the text is refused.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour,
                    &t.minute, &t.second, &tail) != 6) {
        return false;
    }
    const std::chrono::year_month_day ymd{std::chrono::year{t.year},
                                          std::chrono::month{static_cast<unsigned>(t.month)},
                                          std::chrono::day{static_cast<unsigned>(t.day)}};
    // The years the calendar arithmetic (and the console's clock) supports.
    if (t.year < 1 || t.year > 9999 || !ymd.ok() || t.hour > 23 || t.minute > 59 || t.second > 59 ||
        t.hour < 0 || t.minute < 0 || t.second < 0) {
        return false;
    }
    // Assigned only after each check has passed; ok() has by then refused dates such as
    // 2025-02-29.
    out = t;
    return true;
}

LocalDateTime SystemClock::Now() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::chrono::system_clock::time_point SystemClock::UtcNow() const {
    return std::chrono::system_clock::now();
}

ManualClock::ManualClock(LocalDateTime start, int utcOffsetSeconds)
    : startAsUtc_(ToSysSeconds(start)), utcOffsetSeconds_(utcOffsetSeconds) {}

LocalDateTime ManualClock::Now() const {
    // Rounds down, so 0.9 elapsed seconds still show the starting second and -0.5 shows the one
    // before.
    const auto whole = static_cast<long long>(std::floor(elapsedSeconds_));
    return FromSysSeconds(startAsUtc_ + std::chrono::seconds{whole});
}

std::chrono::system_clock::time_point ManualClock::UtcNow() const {
    // Keeps the fraction that Now drops. A start of 12:00:00 with an offset of 3600 gives 11:00:00
    // UTC.
    const auto micros = static_cast<long long>(std::llround(elapsedSeconds_ * 1e6));
    return std::chrono::system_clock::time_point{startAsUtc_} -
           std::chrono::seconds{utcOffsetSeconds_} + std::chrono::microseconds{micros};
}

void ManualClock::Set(LocalDateTime now) {
    // The offset stays as constructed; zeroing the elapsed time makes Now return exactly the value
    // given.
    startAsUtc_ = ToSysSeconds(now);
    elapsedSeconds_ = 0;
}

}  // namespace host
