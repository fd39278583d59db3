#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "host/Installed.h"

namespace host {

// The game's deployment settings: service identifiers, server and web addresses. The defaults
// ship with the data files (`settings.json`); the player's `config.json` overrides any of them
// key by key. A config file that is missing is normal; one that cannot be read or parsed is
// logged and ignored, so a typo never stops the game. Keys are dotted paths ("ads.gameId").
class Settings {
  public:
    using Use = Installed<Settings>;

    Settings() = default;
    explicit Settings(nlohmann::json values) : values_(std::move(values)) {}

    // The shipped defaults with `configFile` laid over them (none when empty).
    static Settings Load(const std::filesystem::path& defaultsFile,
                         const std::filesystem::path& configFile);
    // The defaults of the data folder and the given config file.
    static Settings LoadDefault(const std::filesystem::path& configFile);
    // $XDG_CONFIG_HOME/umbra/config.json, else ~/.config/umbra/config.json.
    static std::filesystem::path DefaultConfigFile();

    // The installed settings, else the shipped defaults alone.
    static const Settings& Current();

    bool Has(const std::string& key) const;
    // The text at `key`, or `fallback` when it is missing or not a text.
    std::string String(const std::string& key, const std::string& fallback = "") const;
    double Number(const std::string& key, double fallback) const;
    bool Bool(const std::string& key, bool fallback) const;
    // Sets one value (tests, and flags that override the file).
    void Set(const std::string& key, nlohmann::json value);

    const nlohmann::json& Values() const { return values_; }

  private:
    const nlohmann::json* Find(const std::string& key) const;

    nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace host
