#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/AudioClipContainer.h"
#include "core/ObjectPoolerScript.h"
#include "host/Component.h"
#include "host/Object.h"
#include "host/Routine.h"
#include "host/audio/AudioSource.h"

// Plays clips by name or by clip on pooled sound objects; each object returns to the pool when
// its clip has ended.
class SoundManager : public host::Component {
  public:
    static inline host::Ref<SoundManager> instance;

    host::Ref<ObjectPoolerScript> soundObjectPooler;
    std::vector<AudioClipContainer> audioClipContainers;
    std::map<std::string, host::AudioClip> audioClips;

    void Awake() override;

    void PlayAudioClip(const host::AudioClip& audioClip, float volume);
    // A name that is not known plays nothing.
    void PlayAudioClip(const std::string& audioClipName, float volume);

  private:
    host::Routine ReturnWhenDone(host::Ref<host::AudioSource> source);
};
