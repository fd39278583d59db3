#pragma once
#include "host/audio/AudioClip.h"
#include "host/fwd.h"

namespace host {

class AudioSource;

// What makes sources audible: the front end implements it and attaches one per engine. Sources
// tell it what starts and stops; volume and mute are fields it reads while it mixes. With no
// output attached, sources keep their state and nothing sounds.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;

    virtual void Play(AudioSource& source) = 0;
    virtual void PlayOneShot(AudioSource& source, const AudioClip& clip, float volumeScale) = 0;
    virtual void Stop(AudioSource& source) = 0;
    // The source is going away; drop everything held for it.
    virtual void Forget(AudioSource& source) = 0;

    // Attaches `output` to `engine` until Detach (or until another output is attached).
    static void Attach(Engine& engine, AudioOutput& output);
    static void Detach(Engine& engine);
    // The output attached to `engine`, or null.
    static AudioOutput* For(const Engine& engine);
};

}  // namespace host
