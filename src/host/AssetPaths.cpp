#include "host/AssetPaths.h"

#include <system_error>

namespace host {
namespace {

std::filesystem::path& ChosenRoot() {
    static std::filesystem::path chosen;
    return chosen;
}

bool IsDirectory(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

}  // namespace

std::filesystem::path AssetPaths::Root() {
    if (!ChosenRoot().empty())
        return ChosenRoot();
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        for (const auto& candidate :
             {program.parent_path() / "assets", program.parent_path().parent_path() / "assets"}) {
            if (IsDirectory(candidate))
                return candidate;
        }
    }
    return UMBRA_SOURCE_ASSETS_DIR;
}

void AssetPaths::SetRoot(const std::filesystem::path& root) {
    ChosenRoot() = root;
}

}  // namespace host
