#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "host/render/GeneratedLibrary.h"
#include "host/render/SoundClip.h"

namespace host {

// Sound clips by name, each synthesised by its own function when first asked for (or all at
// once by Generate); a clip carries the name it is kept under, whether synthesised or read
// from the cache.
class SoundBank : public GeneratedLibrary<SoundClip, SoundBank> {
  public:
    using Synth = Maker;

  private:
    friend GeneratedLibrary;
    static std::string Encode(const SoundClip& clip);
    static std::optional<SoundClip> Decode(std::string_view bytes);
    static void Finish(SoundClip& clip, const std::string& name) { clip.name = name; }
};

extern template class GeneratedLibrary<SoundClip, SoundBank>;

}  // namespace host
