#pragma once
#include <string>
#include <utility>
#include <vector>

#include "host/audio/AudioClip.h"
#include "host/render/SoundBank.h"

// Every sound of the game by clip name, synthesised on first use, and which clip each of the
// sound slots plays.
class SoundCatalogue {
  public:
    struct Slot {
        std::string slot;  // the sound slot's name, e.g. "audio_BG_Default"
        std::string clip;
        bool loop = false;
        bool music = false;    // muted by the music switch rather than the effects switch
        double seconds = 0.0;  // the clip's length, known without synthesising it
    };

    static host::SoundBank& Bank();
    static void AddAll(host::SoundBank& bank);
    static const std::vector<Slot>& Slots();
    // Null for a name that is not a slot.
    static const Slot* SlotNamed(const std::string& slot);
    // The clip a source refers to, with its length; an unknown name has length 0.
    static host::AudioClip ClipOf(const std::string& clip);
};
