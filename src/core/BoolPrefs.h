#pragma once
#include <string>

// Booleans in the preference store: an int 1 for true, 0 for false. Only a stored 1 reads as
// true, so a damaged or foreign value never switches something on.
class BoolPrefs {
  public:
    static void SetBool(const std::string& name, bool booleanValue);
    // An absent key reads as false.
    static bool GetBool(const std::string& name);
    // `defaultValue` applies only to an absent key.
    static bool GetBool(const std::string& name, bool defaultValue);
};
