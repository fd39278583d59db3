#pragma once
#include "host/render/SoundClip.h"

// The three music loops and the footstep loop; each ends where it began so it loops cleanly.
class SoundMusic {
  public:
    static host::SoundClip Menu();
    static host::SoundClip Night();
    static host::SoundClip Bonus();
    static host::SoundClip Footsteps();
};
