/*
 * Converts between instants and file-time ticks by moving the epoch between 1970 and 1601.
 */
#include "online/JsonDateTime.h"

#include <spdlog/spdlog.h>

namespace zel {
namespace {

using namespace std::chrono;

using Ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>;

// 1601-01-01 to 1970-01-01.
constexpr auto fileTimeEpoch = sys_days(year(1601) / January / 1);

}  // namespace

JsonDateTime JsonDateTime::FromDateTime(const DateTime& dateTime) {
    spdlog::debug("Converted to JDT");
    // The Unix epoch itself gives 116444736000000000 ticks.
    return {duration_cast<Ticks>(dateTime.instant - fileTimeEpoch).count()};
}

DateTime JsonDateTime::ToDateTime() const {
    spdlog::debug("Converted to time");
    // The cast truncates below a millisecond, so 19,999 ticks add only 1 ms.
    return DateTime::Utc(time_point_cast<milliseconds>(fileTimeEpoch) +
                         duration_cast<milliseconds>(Ticks(value)));
}

}  // namespace zel
