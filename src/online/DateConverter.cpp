/*
 * Converts an optional date to and from an object with one $date string; no date is written as
 * null.
 */
#include "online/DateConverter.h"

#include "online/VantorUtils.h"

namespace zel {

Json DateConverter::Write(const std::optional<DateTime>& value) {
    if (!value) {
        return nullptr;
    }
    Json json = Json::object();
    json["$date"] = VantorUtils::ToMongoDBDateFormat(*value);
    return json;
}

std::optional<DateTime> DateConverter::Read(JsonDocument::Node json) {
    JsonDocument::Node value = json;
    // A missing or non-string $date reads as no date.
    if (!json.Find("$date", value) || !value.IsString()) {
        return std::nullopt;
    }
    return VantorUtils::ParseIsoDateTime(value.Text());
}

}  // namespace zel
