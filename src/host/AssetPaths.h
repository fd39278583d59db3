#pragma once
#include <filesystem>

namespace host {

// Where the game's data files (rooms, term tables, default settings) are found. A folder chosen
// at start-up wins, then $UMBRA_ASSETS_DIR, then the installed layout beside the program
// (`<prefix>/bin/umbra` reads `<prefix>/share/umbra`), then an `assets` folder beside the
// program or one level up (a build tree), then the source tree the program was built from. The
// first of these that is given (or, for the searched ones, exists) is the root: files are never
// taken from two places.
class AssetPaths {
  public:
    static std::filesystem::path Root();
    // The named subfolder or file of the root.
    static std::filesystem::path Of(const std::filesystem::path& relative) {
        return Root() / relative;
    }
    // Chosen at start-up (an empty path goes back to the search).
    static void SetRoot(const std::filesystem::path& root);
    // The root the search finds for the program file `program`, the chosen root aside.
    static std::filesystem::path Search(const std::filesystem::path& program);
};

}  // namespace host
