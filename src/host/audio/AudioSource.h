#pragma once
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/Event.h"
#include "host/audio/AudioClip.h"

namespace host {

// A named sound emitter: a clip, volume, loop and mute. Play restarts the clip from its start,
// PlayOneShot layers a clip over whatever plays without stopping it, Stop ends the clip (not the
// one-shots). Mute silences the clip and the one-shots alike. The state is kept in real time
// whether or not a device is there, and the latest starts are written down for tests to read.
class AudioSource : public Component {
  public:
    // One start, as it happened.
    struct Start {
        std::string clip;
        bool oneShot = false;
        bool audible = false;  // not muted, volume above 0, and a clip to play
    };

    AudioClip clip;
    // Raised with every start (Play and PlayOneShot), heard or not: what captions follow.
    Event<> started;
    float volume = 1.0f;
    bool loop = false;
    bool mute = false;

    void Play();
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);
    void Stop();
    // The clip started by Play is still running (a looping clip runs until Stop).
    bool IsPlaying() const;
    // Seconds since Play, in real time.
    double PlayedSeconds() const;

    // The last kKeptStarts starts, oldest first: a source that lives as long as the game (a
    // sound slot) would otherwise keep one more with every footstep.
    static constexpr std::size_t kKeptStarts = 64;
    const std::vector<Start>& Starts() const { return starts_; }
    // A disabled source falls silent, as a deactivated object does.
    void OnDisable() override { Stop(); }
    void OnDestroy() override;

  private:
    double Now() const;
    void Note(const AudioClip& played, bool oneShot, float volumeScale);

    bool playing_ = false;
    double startedAt_ = 0;
    std::vector<Start> starts_;
};

}  // namespace host
