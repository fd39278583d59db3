#pragma once
#include <cstdint>
#include <string>

#include "host/Installed.h"
#include "host/prefs/PrefsStore.h"

namespace host {

// The preference store as game code sees it: static reads and writes on the store that is
// installed at the moment (the app installs the engine's store at boot; a test installs its own
// with a Prefs::Use guard). With no store installed, reads give their defaults and writes are
// dropped with one warning, so a missing store never crashes the game.
class Prefs {
  public:
    // Makes `store` the one Prefs talks to while the guard lives.
    using Use = Installed<PrefsStore>;

    // The installed store, or null.
    static PrefsStore* Store() { return Use::Get(); }

    static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    static bool HasKey(const std::string& key);

    static void SetInt(const std::string& key, std::int32_t value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);

  private:
    static PrefsStore* Writable();
};

}  // namespace host
