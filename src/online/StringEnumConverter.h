#pragma once

#include <concepts>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "online/JsonDocument.h"
#include "online/WireTypes.h"

namespace zel {

// An enumeration that names its members for the wire through `WireEnumNames(E)`, found by
// argument-dependent lookup and returning pairs of (member, name).
template <class E>
concept WireEnum = std::is_enum_v<E> && requires(E e) {
    { WireEnumNames(e).begin()->second } -> std::convertible_to<std::string_view>;
};

// Enumerations travel as their member names ("FEMALE"); reading also takes the member's number.
class StringEnumConverter {
  public:
    template <WireEnum E>
    static Json Write(E value) {
        for (const auto& [member, name] : WireEnumNames(value)) {
            if (member == value) {
                return std::string(name);
            }
        }
        return static_cast<std::underlying_type_t<E>>(value);
    }

    template <WireEnum E>
    static E Read(JsonDocument::Node json) {
        if (json.IsWholeNumber()) {
            return ReadNumber<E>(json);
        }
        const std::string_view text = json.Text();
        for (const auto& [member, name] : WireEnumNames(E{})) {
            if (name == text) {
                return member;
            }
        }
        throw std::invalid_argument("unknown enumeration member: " + std::string(text));
    }

    // Any number (a real one cut toward zero) or a boolean, as nlohmann's reading of one gives.
    template <WireEnum E>
    static E ReadNumber(JsonDocument::Node json) {
        auto number = static_cast<long long>(json.Number());
        for (const auto& [member, name] : WireEnumNames(E{})) {
            if (static_cast<long long>(member) == number) {
                return member;
            }
        }
        throw std::invalid_argument("unknown enumeration value: " + std::to_string(number));
    }
};

}  // namespace zel
