#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Whole numbers wider than 32 bits (scores, star coins, the highest night), kept in the store as
// the decimal text of a signed 64-bit value.
class DecimalPrefs {
  public:
    // The stored number; `defaultValue` when the key is absent or its text is not a 64-bit
    // decimal (logged once per key).
    static std::int64_t GetLong(const std::string& key, std::int64_t defaultValue);
    static void SetLong(const std::string& key, std::int64_t value);
    // The whole text as an optionally signed decimal, or nothing.
    static std::optional<std::int64_t> Parse(std::string_view text);
};
