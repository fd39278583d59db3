/*
 * Finds the folder that holds the game's data. Root prefers the chosen folder and otherwise
 * searches afresh on each call, so a changed environment variable takes effect at once.
 */
#include "host/AssetPaths.h"

#include <cstdlib>
#include <system_error>

namespace host {
namespace {

std::filesystem::path& ChosenRoot() {
    static std::filesystem::path chosen;
    return chosen;
}

// The error code overload makes a path that can't be examined count as absent instead of throwing.
bool IsDirectory(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

std::filesystem::path RunningProgram() {
    std::error_code error;
    auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program;
}

}  // namespace

std::filesystem::path AssetPaths::Root() {
    if (!ChosenRoot().empty())
        return ChosenRoot();
    return Search(RunningProgram());
}

std::filesystem::path AssetPaths::Search(const std::filesystem::path& program) {
    // Taken without checking that the folder exists; an empty variable counts as unset.
    if (const char* given = std::getenv("UMBRA_ASSETS_DIR"); given && *given)
        return given;
    if (!program.empty()) {
        // For /opt/x/bin/umbra the last two candidates are /opt/x/bin/assets and /opt/x/assets.
        const auto bin = program.parent_path();
        for (const auto& candidate : {(bin / UMBRA_INSTALLED_ASSETS_DIR).lexically_normal(),
                                      bin / "assets", bin.parent_path() / "assets"}) {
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
