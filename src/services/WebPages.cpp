/*
 * Decides whether an address may go to the system and opens it if so. OpenSetting looks the
 * address up in the settings and passes it to Open, which consults IsOpenable before calling the
 * platform. The scheme is matched in lower case, while the rest is checked as written.
 */
#include "services/WebPages.h"

#include <algorithm>
#include <cctype>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "host/Platform.h"
#include "host/Settings.h"

namespace {

std::string Lower(std::string text) {
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Quoted and escaped, so a hostile text cannot forge log lines.
std::string Quoted(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool HasOnlyVisibleCharacters(const std::string& address) {
    return std::all_of(address.begin(), address.end(), [](unsigned char c) {
        // Bytes from 0x80 up pass, so UTF-8 text is accepted.
        return c > 0x20 && c != 0x7f && c != '"' && c != '<' && c != '>' && c != '\\';
    });
}

// "scheme://host[:port][/…]" names a host of at least one character.
bool HasHost(const std::string& rest) {
    const std::string authority = rest.substr(0, rest.find_first_of("/?#"));
    const std::string host = authority.substr(authority.rfind('@') + 1);
    return !host.empty() && host.front() != ':';
}

bool IsMailAddress(const std::string& recipient) {
    const std::string address = recipient.substr(0, recipient.find('?'));
    const std::size_t at = address.find('@');
    // Exactly one '@' with text on both sides: "a@b?subject=x" passes as "a@b", while "@b", "a@"
    // and "a@b@c" fail.
    return at != std::string::npos && at > 0 && at + 1 < address.size() &&
           address.find('@', at + 1) == std::string::npos;
}

}  // namespace

bool WebPages::IsOpenable(const std::string& address) {
    if (address.empty() || !HasOnlyVisibleCharacters(address))
        return false;
    const std::string lower = Lower(address);
    for (const char* scheme : {"https://", "http://"}) {
        if (lower.starts_with(scheme))
            return HasHost(address.substr(std::char_traits<char>::length(scheme)));
    }
    if (lower.starts_with("mailto:"))
        return IsMailAddress(address.substr(7));
    return false;
}

bool WebPages::Open(host::Platform& platform, const std::string& address) {
    if (!IsOpenable(address)) {
        spdlog::error("web pages: refused to open {} (only http, https and mailto addresses)",
                      Quoted(address));
        return false;
    }
    spdlog::info("web pages: opening {}", address);
    platform.OpenUrl(address);
    return true;
}

bool WebPages::OpenSetting(host::Platform& platform, const std::string& key) {
    const std::string address = host::Settings::Current().String(key);
    if (address.empty()) {
        spdlog::error("web pages: no address set for \"{}\"", key);
        return false;
    }
    return Open(platform, address);
}
