#pragma once

#include <cstdint>

#include "online/DateTime.h"

namespace zel {

// A UTC file time: 100-nanosecond ticks since 1601-01-01 00:00 UTC.
struct JsonDateTime {
    std::int64_t value = 0;

    static JsonDateTime FromDateTime(const DateTime& dateTime);
    DateTime ToDateTime() const;

    bool operator==(const JsonDateTime&) const = default;
};

}  // namespace zel
