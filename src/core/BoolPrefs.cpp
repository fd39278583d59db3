/*
 * Translates between bool and the ints of host::Prefs, keeping no state of its own.
 */
#include "core/BoolPrefs.h"

#include "host/prefs/Prefs.h"

void BoolPrefs::SetBool(const std::string& name, bool booleanValue) {
    host::Prefs::SetInt(name, booleanValue ? 1 : 0);
}

bool BoolPrefs::GetBool(const std::string& name) {
    return host::Prefs::GetInt(name, 0) == 1;
}

bool BoolPrefs::GetBool(const std::string& name, bool defaultValue) {
    // HasKey is needed because GetInt cannot tell a stored 0 from an absent key.
    return host::Prefs::HasKey(name) ? host::Prefs::GetInt(name, 0) == 1 : defaultValue;
}
