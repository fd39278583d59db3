/*
 * Shares a picture by logging where it is and opening its folder in the desktop's file manager.
 * ShareFile first looks for the opener with ProgramOnPath, then turns the folder into an address
 * with FileUrl and hands that to the platform. Without the opener, the log line is the whole
 * result.
 */
#include "services/DesktopShareSheet.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include <spdlog/spdlog.h>

#include "host/Engine.h"
#include "host/Platform.h"

namespace {

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/';
}

}  // namespace

void DesktopShareSheet::ShareFile(const std::filesystem::path& file, const std::string& subject,
                                  const std::string& text) {
    spdlog::info("share: \"{}\" / \"{}\" with the picture {}", subject, text, file.string());
    if (!ProgramOnPath("xdg-open"))
        return;
    // The platform starts the opener without a shell, so the path is never read as a command.
    engine().GetPlatform().OpenUrl(FileUrl(std::filesystem::absolute(file).parent_path()));
}

std::string DesktopShareSheet::FileUrl(const std::filesystem::path& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    // The bytes are taken as unsigned, so one above 0x7F gives a valid index into kHex. A space,
    // 0x20, becomes %20, and a two-byte UTF-8 letter becomes two escapes.
    for (unsigned char c : path.string()) {
        if (Unreserved(c)) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 0x0F];
        }
    }
    return url;
}

bool DesktopShareSheet::ProgramOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path)
        return false;
    std::string_view rest(path);
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view dir = rest.substr(0, colon);
        // An empty entry, as in "/bin::/usr/bin", is skipped and not searched as the current
        // directory.
        if (!dir.empty()) {
            const std::string candidate = std::string(dir) + "/" + name;
            if (access(candidate.c_str(), X_OK) == 0)
                return true;
        }
        // The last entry has no colon after it.
        if (colon == std::string_view::npos)
            break;
        rest.remove_prefix(colon + 1);
    }
    return false;
}
