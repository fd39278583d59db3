/*
 * Checks which folder the game data is taken from, using throwaway folder trees in the temporary
 * directory. Search is tried on its own first, then against the environment variable and a root
 * chosen through SetRoot. Both overrides belong to the whole process, so the second test clears
 * them before it ends.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "host/AssetPaths.h"

namespace fs = std::filesystem;
using host::AssetPaths;

namespace {

// A scratch folder with the given subfolders and an empty program file at `program`.
fs::path Tree(const std::string& name, const std::vector<std::string>& folders,
              const std::string& program) {
    const fs::path root =
        fs::temp_directory_path() / ("umbra-asset-paths-" + name + "-" + std::to_string(getpid()));
    // Leftovers from an earlier run with the same process id would change what the search finds.
    fs::remove_all(root);
    for (const auto& folder : folders)
        fs::create_directories(root / folder);
    // The "nothing near" case lists no folders, and ofstream does not create missing parents.
    fs::create_directories((root / program).parent_path());
    std::ofstream(root / program) << "";
    return root;
}

}  // namespace

TEST(AssetPaths, TheFirstPlaceThatHoldsTheDataIsTheOnlyOneUsed) {
    // Search returns this variable ahead of any folder, so a value from the shell would hide the
    // cases below.
    unsetenv("UMBRA_ASSETS_DIR");
    struct Case {
        const char* what;
        std::vector<std::string> folders;
        std::string program;
        std::string expected;  // relative to the tree; empty: the source tree
    };
    // In the first row both candidates exist, and usr/share/umbra wins over the assets folder
    // beside the program.
    const std::vector<Case> cases = {
        {"installed", {"usr/share/umbra", "usr/bin/assets"}, "usr/bin/umbra", "usr/share/umbra"},
        {"beside the program", {"opt/umbra/assets"}, "opt/umbra/umbra", "opt/umbra/assets"},
        {"a build tree", {"build/assets"}, "build/release/umbra", "build/assets"},
        {"nothing near", {}, "somewhere/umbra", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path tree = Tree("search", c.folders, c.program);
        const fs::path found = AssetPaths::Search(tree / c.program);
        if (c.expected.empty())
            EXPECT_EQ(found, fs::path(UMBRA_SOURCE_DIR) / "assets");
        else
            EXPECT_EQ(found, tree / c.expected);
        fs::remove_all(tree);
    }
}

TEST(AssetPaths, TheEnvironmentThenTheChosenFolderWinOverTheSearch) {
    const fs::path tree = Tree("override", {"usr/share/umbra"}, "usr/bin/umbra");
    setenv("UMBRA_ASSETS_DIR", "/elsewhere/data", 1);
    EXPECT_EQ(AssetPaths::Search(tree / "usr/bin/umbra"), "/elsewhere/data");
    EXPECT_EQ(AssetPaths::Root(), "/elsewhere/data");
    // The variable is still set here, so the chosen folder is shown to rank above it.
    AssetPaths::SetRoot("/chosen");
    EXPECT_EQ(AssetPaths::Of("rooms"), "/chosen/rooms");
    // An empty path withdraws the choice.
    AssetPaths::SetRoot({});
    unsetenv("UMBRA_ASSETS_DIR");
    EXPECT_EQ(AssetPaths::Root(), AssetPaths::Search(fs::read_symlink("/proc/self/exe")));
    fs::remove_all(tree);
}
