/*
 * Instantiates the shared library template for sound clips and leaves their conversion to and from
 * bytes to GeneratedCodec.
 */
#include "host/render/SoundBank.h"

#include "host/render/GeneratedCodec.h"

namespace host {

template class GeneratedLibrary<SoundClip, SoundBank>;

std::string SoundBank::Encode(const SoundClip& clip) {
    return GeneratedCodec::Encode(clip);
}

std::optional<SoundClip> SoundBank::Decode(std::string_view bytes) {
    return GeneratedCodec::DecodeSound(bytes);
}

}  // namespace host
