#pragma once
#include <string>
#include <utility>
#include <vector>

#include "host/render/SoundBank.h"

// Every sound of the game by clip name, synthesised on first use, and which clip each of the
// fifteen sound slots plays.
class SoundCatalogue {
  public:
    struct Slot {
        std::string slot;  // the sound slot's name, e.g. "audio_BG_Default"
        std::string clip;
        bool loop = false;
        bool music = false;  // muted by the music switch rather than the effects switch
    };

    static host::SoundBank& Bank();
    static void AddAll(host::SoundBank& bank);
    static const std::vector<Slot>& Slots();
    // Null for a name that is not a slot.
    static const Slot* SlotNamed(const std::string& slot);
};
