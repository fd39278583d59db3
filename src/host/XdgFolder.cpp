#include "host/XdgFolder.h"

#include <cstdlib>

namespace host {

// XDG base directories count a relative path in the variable as unset.
std::filesystem::path XdgFolder(const char* variable, const char* fallback) {
    if (const char* xdg = std::getenv(variable); xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "umbra";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / fallback / "umbra";
}

}  // namespace host
