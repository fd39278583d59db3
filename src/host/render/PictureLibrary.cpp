#include "host/render/PictureLibrary.h"

#include "host/render/GeneratedCodec.h"

namespace host {

template class GeneratedLibrary<Picture, PictureLibrary>;

std::string PictureLibrary::Encode(const Picture& picture) {
    return GeneratedCodec::Encode(picture);
}

std::optional<Picture> PictureLibrary::Decode(std::string_view bytes) {
    return GeneratedCodec::DecodePicture(bytes);
}

// Only the pixels go and come back: the sizes, pivot and borders stay for those reading them.
bool PictureLibrary::ShedBulk(Picture& picture) {
    if (picture.pixels.empty())
        return false;
    std::vector<std::uint32_t>().swap(picture.pixels);
    return true;
}

void PictureLibrary::TakeBulk(Picture& into, Picture&& from) {
    into.pixels = std::move(from.pixels);
}

}  // namespace host
