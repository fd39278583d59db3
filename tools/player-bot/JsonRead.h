#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

// Lenient reads of the console's JSON: a missing field, or one of another kind (a null lesson
// text, say), reads as the given default instead of throwing.
namespace JsonRead {

// The field, or null when the object lacks it.
inline const nlohmann::json& Field(const nlohmann::json& object, const char* key) {
    static const nlohmann::json none;
    if (!object.is_object())
        return none;
    const auto it = object.find(key);
    return it != object.end() ? *it : none;
}

inline std::string Text(const nlohmann::json& object, const char* key,
                        const std::string& otherwise = {}) {
    if (!object.is_object())
        return otherwise;
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : otherwise;
}

inline double Number(const nlohmann::json& object, const char* key, double otherwise = 0.0) {
    if (!object.is_object())
        return otherwise;
    const auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<double>() : otherwise;
}

inline std::int64_t Whole(const nlohmann::json& object, const char* key,
                          std::int64_t otherwise = 0) {
    if (!object.is_object())
        return otherwise;
    const auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<std::int64_t>() : otherwise;
}

inline bool Flag(const nlohmann::json& object, const char* key, bool otherwise = false) {
    if (!object.is_object())
        return otherwise;
    const auto it = object.find(key);
    return it != object.end() && it->is_boolean() ? it->get<bool>() : otherwise;
}

}  // namespace JsonRead
