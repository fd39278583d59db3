#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "host/Object.h"
#include "host/audio/AudioOutput.h"
#include "host/render/SoundBank.h"

namespace host {

// Makes an engine's audio sources audible through SDL_mixer: each start takes a free mixer
// channel, and once a frame every running channel follows its source's volume and mute. When no
// audio device opens (CI, headless), nothing is attached and the sources only keep their state.
class SdlMixerOutput : public AudioOutput {
  public:
    SdlMixerOutput(Engine& engine, const SoundBank& sounds);
    ~SdlMixerOutput() override;
    SdlMixerOutput(const SdlMixerOutput&) = delete;
    SdlMixerOutput& operator=(const SdlMixerOutput&) = delete;

    bool HasDevice() const { return open_; }

    void Play(AudioSource& source) override;
    void PlayOneShot(AudioSource& source, const AudioClip& clip, float volumeScale) override;
    void Stop(AudioSource& source) override;
    void Forget(AudioSource& source) override;
    // Volumes and mutes onto the running channels; ended channels are let go.
    void Refresh();

  private:
    struct Voice {
        Ref<AudioSource> source;
        bool main = false;
        float scale = 1.0f;
    };
    Mix_Chunk* ChunkFor(const std::string& clip);
    void Start(AudioSource& source, const std::string& clip, bool main, bool loop, float scale);
    void Halt(AudioSource& source, bool mainOnly);

    Engine& engine_;
    const SoundBank& sounds_;
    bool open_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, std::vector<Uint8>> converted_;
    std::map<int, Voice> voices_;  // by mixer channel
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace host
