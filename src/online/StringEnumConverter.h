#pragma once

#include <concepts>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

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
    static E Read(const Json& json) {
        if (json.is_number_integer()) {
            return ReadNumber<E>(json);
        }
        const auto& text = json.get_ref<const std::string&>();
        for (const auto& [member, name] : WireEnumNames(E{})) {
            if (name == text) {
                return member;
            }
        }
        throw std::invalid_argument("unknown enumeration member: " + text);
    }

    template <WireEnum E>
    static E ReadNumber(const Json& json) {
        auto number = json.get<long long>();
        for (const auto& [member, name] : WireEnumNames(E{})) {
            if (static_cast<long long>(member) == number) {
                return member;
            }
        }
        throw std::invalid_argument("unknown enumeration value: " + std::to_string(number));
    }
};

}  // namespace zel
