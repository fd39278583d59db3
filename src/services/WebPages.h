#pragma once
#include <string>

#include "host/fwd.h"

// Opens the game's own addresses (the legal pages, the support address) in the system's web
// browser or mail client. Addresses come from the settings only, and only http, https and
// mailto addresses are opened; a missing or malformed one is logged and nothing opens.
class WebPages {
  public:
    static constexpr const char* kPrivacyPolicy = "web.privacyPolicyUrl";
    static constexpr const char* kTermsOfService = "web.termsOfServiceUrl";
    static constexpr const char* kSupportAddress = "web.supportAddress";

    // Opens the address kept under the settings key `key`; false when nothing opened.
    static bool OpenSetting(host::Platform& platform, const std::string& key);
    // Opens `address` when it is openable; false (logged) otherwise.
    static bool Open(host::Platform& platform, const std::string& address);
    // An http or https address with a host, or a mailto address with a recipient, and no
    // spaces or control characters anywhere.
    static bool IsOpenable(const std::string& address);
};
