/*
 * Keeps 64-bit numbers as text in the preference store and reads them back, giving the caller's
 * default when the key is missing or the text does not parse.
 */
#include "core/DecimalPrefs.h"

#include <charconv>
#include <set>

#include <spdlog/spdlog.h>

#include "host/prefs/Prefs.h"

std::optional<std::int64_t> DecimalPrefs::Parse(std::string_view text) {
    // std::from_chars accepts a leading minus but no plus, so "+42" needs this step to give 42.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Requiring the parse to end at the last character rejects "12x".
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::int64_t DecimalPrefs::GetLong(const std::string& key, std::int64_t defaultValue) {
    if (!host::Prefs::HasKey(key))
        return defaultValue;
    const std::string text = host::Prefs::GetString(key);
    if (auto value = Parse(text))
        return *value;
    static std::set<std::string> reported;
    if (reported.insert(key).second)
        spdlog::warn("prefs: \"{}\" holds \"{}\", which is not a 64-bit number; using {}", key,
                     text, defaultValue);
    return defaultValue;
}

void DecimalPrefs::SetLong(const std::string& key, std::int64_t value) {
    host::Prefs::SetString(key, std::to_string(value));
}
