#pragma once

#include <chrono>

namespace zel {

// A point in time together with whether it was given in UTC or in the device's local zone,
// which decides the offset its wire text carries.
struct DateTime {
    enum class Kind { Utc, Local };

    std::chrono::sys_time<std::chrono::milliseconds> instant{};
    Kind kind = Kind::Utc;

    static DateTime Utc(std::chrono::sys_time<std::chrono::milliseconds> at) {
        return {at, Kind::Utc};
    }
    static DateTime Local(std::chrono::sys_time<std::chrono::milliseconds> at) {
        return {at, Kind::Local};
    }

    bool operator==(const DateTime&) const = default;
};

}  // namespace zel
