#pragma once

// Where a data pack keeps its generated pictures and sounds, relative to the data folder: the
// caches the warm-up reads and the catalogue's names in order, for a build without painters.
struct PackedNames {
    static constexpr const char* kFolder = "generated";
    static constexpr const char* kPicturesFile = "generated/pictures.names";
};
