/*
 * Instantiates the shared library template for pictures and supplies its byte conversions, both
 * handed straight to GeneratedCodec.
 */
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

}  // namespace host
