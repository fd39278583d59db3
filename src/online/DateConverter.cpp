/*
 * Converts dates to and from a one-key JSON object, leaving the text format to VantorUtils.
 */
#include "online/DateConverter.h"

#include "online/VantorUtils.h"

namespace zel {

Json DateConverter::Write(const std::optional<DateTime>& value) {
    if (!value) {
        // An absent date becomes JSON null, which Read turns back into no date.
        return nullptr;
    }
    Json json = Json::object();
    json["$date"] = VantorUtils::ToMongoDBDateFormat(*value);
    return json;
}

std::optional<DateTime> DateConverter::Read(const Json& json) {
    if (!json.is_object()) {
        return std::nullopt;
    }
    for (const auto& [key, value] : json.items()) {
        if (key == "$date" && value.is_string()) {
            // A text that gives no date falls through to the empty result.
            if (auto date = VantorUtils::ParseIsoDateTime(value.get_ref<const std::string&>())) {
                return date;
            }
        }
    }
    return std::nullopt;
}

}  // namespace zel
