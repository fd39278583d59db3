/*
 * Tracks playback as a flag and a start time, and passes starts and stops to the output attached
 * to the engine, if there is one. Each start is noted first, so listeners to started run before
 * the output hears of it.
 */
#include "host/audio/AudioSource.h"

#include "host/Engine.h"
#include "host/audio/AudioOutput.h"

namespace host {

double AudioSource::Now() const {
    return engine().time.unscaledTime;
}

void AudioSource::Note(const AudioClip& played, bool oneShot, float volumeScale) {
    const bool audible = !mute && volume * volumeScale > 0.0f && !played.name.empty();
    if (starts_.size() == kKeptStarts)
        starts_.erase(starts_.begin());
    starts_.push_back({played.name, oneShot, audible});
    started.Raise();
}

void AudioSource::Play() {
    playing_ = true;
    startedAt_ = Now();
    Note(clip, false, 1.0f);
    if (AudioOutput* output = AudioOutput::For(engine()))
        output->Play(*this);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    Note(oneShot, true, volumeScale);
    if (AudioOutput* output = AudioOutput::For(engine()))
        output->PlayOneShot(*this, oneShot, volumeScale);
}

void AudioSource::Stop() {
    const bool wasPlaying = playing_;
    playing_ = false;
    if (AudioOutput* output = AudioOutput::For(engine()); output && wasPlaying)
        output->Stop(*this);
}

// playing_ stays true after a clip runs out, so the end is worked out from the clock: a 2-second
// clip started at 10 has ended at 12 unless it loops.
bool AudioSource::IsPlaying() const {
    return playing_ && (loop || PlayedSeconds() < clip.seconds);
}

double AudioSource::PlayedSeconds() const {
    return playing_ ? Now() - startedAt_ : 0.0;
}

void AudioSource::OnDestroy() {
    if (AudioOutput* output = AudioOutput::For(engine()))
        output->Forget(*this);
}

}  // namespace host
