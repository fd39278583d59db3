/*
 * Holds the one shared picture library, filled on first use, and splits its names into characters
 * and everything else by prefix.
 */
#include "content/art/ArtCatalogue.h"

host::PictureLibrary& ArtCatalogue::Library() {
    static host::PictureLibrary library = [] {
        host::PictureLibrary lib;
        AddAll(lib);
        lib.MakersRepeat();  // painters are seeded, and downloaded sprites keep their picture
        return lib;
    }();
    return library;
}

std::vector<std::string> ArtCatalogue::CharacterNames() {
    std::vector<std::string> names;
    for (const std::string& n : Library().Names()) {
        // Finding the prefix at position 0 means the name starts with it; "ui_child_" would not
        // match.
        if (n.rfind("child_", 0) == 0 || n.rfind("shadow_", 0) == 0)
            names.push_back(n);
    }
    return names;
}

std::vector<std::string> ArtCatalogue::ThingNames() {
    std::vector<std::string> names;
    for (const std::string& n : Library().Names()) {
        // The exact opposite test, so each name falls into one of the two lists.
        if (n.rfind("child_", 0) != 0 && n.rfind("shadow_", 0) != 0)
            names.push_back(n);
    }
    return names;
}
