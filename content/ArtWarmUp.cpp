#include "content/ArtWarmUp.h"

#include <string>
#include <thread>

#include "content/art/ArtCatalogue.h"
#include "content/sound/SoundCatalogue.h"

namespace {

// Everything but the other skins' pictures, which wait until a scene shows them (most nights
// use one skin and a few shadows, and they are a third of the memory).
bool WantedEarly(const std::string& name) {
    const bool character = name.rfind("child_", 0) == 0 || name.rfind("shadow_", 0) == 0;
    return !character || name.find("_0_") != std::string::npos;
}

void WarmUp(const host::PictureLibrary& pictures, const host::SoundBank& sounds) {
    const auto& names = pictures.Names();
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (WantedEarly(*it))
            pictures.Get(*it);
    }
    sounds.Generate();
}

}  // namespace

void ArtWarmUp::Start() {
    // The libraries are made before the thread, so they outlive it at exit.
    static host::PictureLibrary& pictures = ArtCatalogue::Library();
    static host::SoundBank& sounds = SoundCatalogue::Bank();
    static std::jthread worker([] { WarmUp(pictures, sounds); });
}
