#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "online/DateTime.h"

// Date text of the wire's "$date" form: local wall time to the millisecond plus the UTC offset.
class VantorUtils {
  public:
    // "yyyy-MM-ddTHH:mm:ss.fff" followed by the offset as sign and four digits (+0800, -0530).
    static std::string ToMongoDBDateFormat(const zel::DateTime& dateTime);

    // Reads an ISO-8601 date and time (optional fraction, optional Z or +hh:mm / +hhmm offset);
    // nothing when the text is not one.
    static std::optional<zel::DateTime> ParseIsoDateTime(std::string_view text);

    // The device zone's offset from UTC at the given moment.
    static std::chrono::minutes LocalUtcOffset(std::chrono::sys_seconds at);
};
