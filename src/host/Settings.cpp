/*
 * Settings live in one JSON tree, built by merging the config file over the defaults. Lookups and
 * Set split a dotted key into parts and walk the tree one object per part. The typed getters
 * answer with the caller's fallback when the walk fails or the value has another type.
 */
#include "host/Settings.h"

#include <cstdlib>
#include <fstream>

#include <spdlog/spdlog.h>

#include "host/AssetPaths.h"
#include "host/XdgFolder.h"

namespace host {
namespace {

std::vector<std::string> PathOf(const std::string& key) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = key.find('.', start);
        // For "ads.gameId" the first dot is at 3, giving "ads"; the next search finds none, and
        // substr clamps the huge count, giving "gameId".
        parts.push_back(key.substr(start, dot - start));
        if (dot == std::string::npos)
            return parts;
        start = dot + 1;
    }
}

// The object in `file`, or nothing (logged) when it cannot be read as one.
nlohmann::json ReadObject(const std::filesystem::path& file, bool missingIsNormal) {
    // The error_code overloads keep a failing file query from throwing.
    std::error_code ignored;
    std::ifstream in;
    if (std::filesystem::is_regular_file(file, ignored))
        in.open(file, std::ios::binary);
    if (!in.is_open()) {
        // A config file that is absent stays silent, but a path that exists and won't open is
        // logged even then.
        if (!missingIsNormal || std::filesystem::exists(file, ignored))
            spdlog::error("settings: cannot read {}", file.string());
        return nlohmann::json::object();
    }
    // With exceptions off, bad JSON yields a discarded value, which fails the object check below.
    nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
    if (!parsed.is_object()) {
        spdlog::error("settings: {} is not a JSON object; its settings are ignored", file.string());
        return nlohmann::json::object();
    }
    return parsed;
}

}  // namespace

Settings Settings::Load(const std::filesystem::path& defaultsFile,
                        const std::filesystem::path& configFile) {
    nlohmann::json values = ReadObject(defaultsFile, false);
    // Merge patch joins nested objects key by key, replaces arrays whole, and lets a null in the
    // config remove the default.
    if (!configFile.empty())
        values.merge_patch(ReadObject(configFile, true));
    return Settings(std::move(values));
}

Settings Settings::LoadDefault(const std::filesystem::path& configFile) {
    return Load(AssetPaths::Of("settings.json"), configFile);
}

std::filesystem::path Settings::DefaultConfigFile() {
    return XdgFolder("XDG_CONFIG_HOME", ".config") / "config.json";
}

const Settings& Settings::Current() {
    if (const Settings* installed = Use::Get())
        return *installed;
    // Built on the first call that finds nothing installed, then kept for the rest of the run.
    static const Settings defaults = LoadDefault({});
    return defaults;
}

const nlohmann::json* Settings::Find(const std::string& key) const {
    const nlohmann::json* node = &values_;
    for (const std::string& part : PathOf(key)) {
        if (!node->is_object())
            return nullptr;
        const auto it = node->find(part);
        if (it == node->end())
            return nullptr;
        node = &*it;
    }
    return node;
}

bool Settings::Has(const std::string& key) const {
    return Find(key) != nullptr;
}

std::string Settings::String(const std::string& key, const std::string& fallback) const {
    const nlohmann::json* value = Find(key);
    return value && value->is_string() ? value->get<std::string>() : fallback;
}

double Settings::Number(const std::string& key, double fallback) const {
    const nlohmann::json* value = Find(key);
    return value && value->is_number() ? value->get<double>() : fallback;
}

bool Settings::Bool(const std::string& key, bool fallback) const {
    const nlohmann::json* value = Find(key);
    return value && value->is_boolean() ? value->get<bool>() : fallback;
}

// Creates missing levels and replaces a non-object in the way: setting "a.b" to 1 in {"a":5} gives
// {"a":{"b":1}}.
void Settings::Set(const std::string& key, nlohmann::json value) {
    nlohmann::json* node = &values_;
    for (const std::string& part : PathOf(key)) {
        if (!node->is_object())
            *node = nlohmann::json::object();
        node = &(*node)[part];
    }
    *node = std::move(value);
}

}  // namespace host
