#pragma once
#include <filesystem>

namespace host {

// Where the game's data files (rooms, term tables, default settings) are found: a folder chosen
// at start-up wins, then an `assets` folder beside the program or one level up (a build tree),
// then the source tree the program was built from.
class AssetPaths {
  public:
    static std::filesystem::path Root();
    // The named subfolder or file of the root.
    static std::filesystem::path Of(const std::filesystem::path& relative) {
        return Root() / relative;
    }
    // Chosen at start-up (an empty path goes back to the search).
    static void SetRoot(const std::filesystem::path& root);
};

}  // namespace host
