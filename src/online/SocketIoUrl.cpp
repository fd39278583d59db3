/*
 * Splits a server address into scheme security, host, port, namespace and query, and builds the
 * upgrade target and Host header from them. Parse cuts the text from the outside in: scheme,
 * fragment, query, then the authority and path. SplitAuthority needs `secure` set beforehand,
 * because the default port depends on it.
 */
#include "online/SocketIoUrl.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace zel {

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // Taking the character as unsigned matters: std::tolower is undefined for negative values
    // other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::optional<bool> SchemeIsSecure(std::string_view scheme) {
    auto lower = Lower(scheme);
    if (lower == "ws" || lower == "http") {
        return false;
    }
    if (lower == "wss" || lower == "https") {
        return true;
    }
    return std::nullopt;
}

bool IsValidPort(std::string_view port) {
    unsigned value = 0;
    auto [ptr, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    // The number must use up the whole text, so "80a" fails, as do "0" and "65536".
    return error == std::errc{} && ptr == port.data() + port.size() && value > 0 && value < 65536;
}

// Splits "host[:port]" or "[v6]:port"; false when malformed.
bool SplitAuthority(std::string_view authority, SocketIoUrl& url) {
    std::string_view port;
    if (!authority.empty() && authority.front() == '[') {
        auto close = authority.find(']');
        if (close == std::string_view::npos) {
            return false;
        }
        // For "[::1]:3000" the bracket closes at index 4, giving host "::1" and the rest ":3000".
        url.host = std::string(authority.substr(1, close - 1));
        auto rest = authority.substr(close + 1);
        if (!rest.empty() && rest.front() != ':') {
            return false;
        }
        port = rest.empty() ? rest : rest.substr(1);
    } else {
        auto colon = authority.rfind(':');
        url.host = std::string(authority.substr(0, colon));
        // The npos case is split off because npos + 1 wraps to 0 and would take the whole
        // authority as the port.
        port = colon == std::string_view::npos ? std::string_view{} : authority.substr(colon + 1);
    }
    if (!port.empty() && !IsValidPort(port)) {
        return false;
    }
    // An absent port and a bare trailing colon both end here with the scheme's default.
    url.port = port.empty() ? (url.secure ? "443" : "80") : std::string(port);
    return !url.host.empty();
}

}  // namespace

std::optional<SocketIoUrl> SocketIoUrl::Parse(std::string_view text) {
    // The address ends up in the request line and the Host header: no room for spaces or
    // line breaks there.
    bool hasControl = std::any_of(text.begin(), text.end(),
                                  [](unsigned char c) { return c <= ' ' || c == 0x7f; });
    if (hasControl) {
        return std::nullopt;
    }
    auto schemeEnd = text.find("://");
    if (schemeEnd == std::string_view::npos) {
        return std::nullopt;
    }
    auto secure = SchemeIsSecure(text.substr(0, schemeEnd));
    if (!secure) {
        return std::nullopt;
    }
    SocketIoUrl url;
    url.secure = *secure;
    auto rest = text.substr(schemeEnd + 3);
    // The fragment goes first, so a "?" inside it is not taken for a query; the query goes before
    // the slash search, so a "/" inside it starts no path. "host/zel/?v=2#x" leaves query "v=2"
    // and namespace "/zel".
    auto hash = rest.find('#');
    rest = rest.substr(0, hash);
    auto query = rest.find('?');
    if (query != std::string_view::npos) {
        url.query = std::string(rest.substr(query + 1));
        rest = rest.substr(0, query);
    }
    auto slash = rest.find('/');
    if (!SplitAuthority(rest.substr(0, slash), url)) {
        return std::nullopt;
    }
    if (slash != std::string_view::npos) {
        auto path = rest.substr(slash);
        // Stopping at one character keeps a lone "/" as the root namespace.
        while (path.size() > 1 && path.back() == '/') {
            path.remove_suffix(1);
        }
        url.nsp = std::string(path);
    }
    return url;
}

std::string SocketIoUrl::HandshakeTarget() const {
    std::string target = "/socket.io/?EIO=4&transport=websocket";
    if (!query.empty()) {
        target += "&" + query;
    }
    return target;
}

std::string SocketIoUrl::HostHeader() const {
    bool defaultPort = port == (secure ? "443" : "80");
    // A colon in the host marks an IPv6 literal, whose brackets Parse removed and the header needs
    // back.
    bool v6 = host.find(':') != std::string::npos;
    std::string header = v6 ? "[" + host + "]" : host;
    return defaultPort ? header : header + ":" + port;
}

}  // namespace zel
