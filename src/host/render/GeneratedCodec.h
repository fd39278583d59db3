#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "host/render/Picture.h"
#include "host/render/SoundClip.h"

namespace host {

// Pictures and sound clips as blocks of bytes for the generated cache, and back. Decoding
// checks that the sizes agree with the bytes, so a block from a damaged or foreign file is
// refused rather than read past its end.
class GeneratedCodec {
  public:
    static std::string Encode(const Picture& picture);
    static std::optional<Picture> DecodePicture(std::string_view bytes);
    static std::string Encode(const SoundClip& clip);
    // The clip's name is not stored: it is the block's name.
    static std::optional<SoundClip> DecodeSound(std::string_view bytes);
};

}  // namespace host
