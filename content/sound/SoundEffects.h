#pragma once
#include "host/render/SoundClip.h"

// The short effects of the game's sound slots.
class SoundEffects {
  public:
    static host::SoundClip ButtonClick();
    static host::SoundClip FadeWhite();
    static host::SoundClip FadeBlack();
    static host::SoundClip StarPickUp();
    static host::SoundClip JarOfStars();
    static host::SoundClip Teddy();
    static host::SoundClip OilLamp();
    static host::SoundClip BubblePop();
    static host::SoundClip FearRipple();
    static host::SoundClip Spike();
    static host::SoundClip Mud();
    // The two thumps of one heartbeat, the same the fear's ripple begins with.
    static host::SoundClip Heartbeat();
};
