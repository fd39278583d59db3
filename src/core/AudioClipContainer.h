#pragma once
#include <string>

#include "host/audio/AudioClip.h"

// One clip the clip player knows by name; the volume is kept but the caller's volume applies.
struct AudioClipContainer {
    std::string audioClipName;
    host::AudioClip audioClip;
    float volume = 1.0f;
};
