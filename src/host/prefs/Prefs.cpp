/*
 * Looks up the installed store afresh on each call and forwards to it, so a store installed by a
 * nested guard takes effect at once. Reads go through Store() and stay silent when there is none,
 * while changes go through Writable(), which adds the warning.
 */
#include "host/prefs/Prefs.h"

#include <spdlog/spdlog.h>

namespace host {

std::int32_t Prefs::GetInt(const std::string& key, std::int32_t defaultValue) {
    PrefsStore* store = Store();
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
    PrefsStore* store = Store();
    return store ? store->GetFloat(key, defaultValue) : defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    PrefsStore* store = Store();
    return store ? store->GetString(key, defaultValue) : defaultValue;
}

bool Prefs::HasKey(const std::string& key) {
    PrefsStore* store = Store();
    return store && store->HasKey(key);
}

PrefsStore* Prefs::Writable() {
    PrefsStore* store = Store();
    // Shared by all keys and kept for the whole process: a second stretch without a store passes
    // silently once the first has warned.
    static bool warned = false;
    if (!store && !warned) {
        spdlog::warn("prefs: no store is installed; settings are not kept");
        warned = true;
    }
    return store;
}

void Prefs::SetInt(const std::string& key, std::int32_t value) {
    if (PrefsStore* store = Writable())
        store->SetInt(key, value);
}

void Prefs::SetFloat(const std::string& key, float value) {
    if (PrefsStore* store = Writable())
        store->SetFloat(key, value);
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    if (PrefsStore* store = Writable())
        store->SetString(key, value);
}

void Prefs::DeleteKey(const std::string& key) {
    if (PrefsStore* store = Writable())
        store->DeleteKey(key);
}

}  // namespace host
