// ArtCatalogue for a build that reads every picture ready-made from the generated cache of its
// data pack (the browser's, which has no painter): the names come from the list the pack tool
// wrote beside the cache, in catalogue order. A picture the cache lacks shows as nothing.
#include <fstream>
#include <string>

#include <spdlog/spdlog.h>

#include "content/art/ArtCatalogue.h"
#include "content/art/PackedNames.h"
#include "host/AssetPaths.h"

void ArtCatalogue::AddAll(host::PictureLibrary& library) {
    const auto file = host::AssetPaths::Of(PackedNames::kPicturesFile);
    std::ifstream names(file);
    if (!names)
        spdlog::error("art: no list of pictures in {}", file.string());
    for (std::string name; std::getline(names, name);) {
        if (!name.empty())
            library.Add(name, [] { return host::Picture{}; });
    }
}
