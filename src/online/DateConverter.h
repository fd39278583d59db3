#pragma once

#include <optional>

#include "online/DateTime.h"
#include "online/JsonDocument.h"
#include "online/WireTypes.h"

namespace zel {

// The {"$date": "<date text>"} form of dates on the wire.
class DateConverter {
  public:
    static Json Write(const std::optional<DateTime>& value);

    // Anything but an object whose "$date" holds a readable date and time gives no date.
    static std::optional<DateTime> Read(JsonDocument::Node json);
};

}  // namespace zel
