#pragma once
#include <optional>
#include <string_view>

#include "host/render/Picture.h"

namespace host {

// Turns a downloaded picture file (PNG or JPEG) into a picture the renderer draws, through
// SDL_image; nothing when the bytes are not a picture it can read.
class SdlPictureDecoder {
  public:
    static std::optional<Picture> Decode(std::string_view bytes);
};

}  // namespace host
