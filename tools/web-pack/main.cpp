// umbra-web-pack DIR: writes DIR/generated/ with every picture and sound of the game made and
// cached, and the pictures' names in catalogue order, for the browser's data pack.
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "content/ArtWarmUp.h"
#include "content/art/ArtCatalogue.h"
#include "content/art/PackedNames.h"
#include "host/AtomicFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: umbra-web-pack DIR\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code error;
    std::filesystem::create_directories(dir / PackedNames::kFolder, error);
    if (error) {
        std::cerr << "umbra-web-pack: cannot make " << (dir / PackedNames::kFolder) << ": "
                  << error.message() << '\n';
        return 1;
    }
    if (!ArtWarmUp::MakeAll(dir / PackedNames::kFolder, std::thread::hardware_concurrency())) {
        std::cerr << "umbra-web-pack: the caches in " << dir << " do not hold everything\n";
        return 1;
    }
    std::string names;
    for (const std::string& name : ArtCatalogue::Library().Names())
        names += name + '\n';
    if (!host::AtomicFile::Write(dir / PackedNames::kPicturesFile, names)) {
        std::cerr << "umbra-web-pack: cannot write " << (dir / PackedNames::kPicturesFile) << '\n';
        return 1;
    }
    return 0;
}
