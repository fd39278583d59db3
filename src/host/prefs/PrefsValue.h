#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace host {

// One stored value: a 32-bit int, a 32-bit float or a string, as the store keeps them.
using PrefsValue = std::variant<std::int32_t, float, std::string>;

// The word the store and the console use for each kind of value.
inline const char* PrefsKindName(const PrefsValue& value) {
    static constexpr const char* kNames[] = {"int", "float", "string"};
    return kNames[value.index()];
}

// A pending change: a value to write, or nothing to delete the key.
using PrefsChange = std::optional<PrefsValue>;

}  // namespace host
