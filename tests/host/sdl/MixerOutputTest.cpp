/*
 * Plays audio sources through SDL_mixer on the dummy driver and reads the mixer's channels to see
 * what sounds. Sources change first, then one frame runs, then PlayingVolumes shows which channels
 * are busy and how loud they are.
 */
#include <cstdlib>

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "host/audio/AudioOutput.h"
#include "host/audio/AudioSource.h"
#include "host/sdl/SdlMixerOutput.h"
#include "host/testing/TestWorld.h"

namespace {

// Two samples for each step of time, as in stereo; doubling after the cast keeps the count even.
host::SoundClip Hum(double seconds) {
    host::SoundClip clip;
    clip.samples.assign(static_cast<std::size_t>(seconds * host::SoundClip::kSampleRate) * 2, 1000);
    return clip;
}

// Volumes of the mixer channels that are playing, in channel order.
std::vector<int> PlayingVolumes() {
    std::vector<int> volumes;
    // Passing -1 to Mix_AllocateChannels and Mix_Volume asks for the current value without
    // changing it.
    for (int c = 0; c < Mix_AllocateChannels(-1); ++c) {
        if (Mix_Playing(c))
            volumes.push_back(Mix_Volume(c, -1));
    }
    return volumes;
}

}  // namespace

TEST(MixerOutput, SourcesStartStopAndMuteTheirOwnChannels) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    host::SoundBank sounds;
    sounds.Add("music", [] { return Hum(5.0); });
    sounds.Add("effect", [] { return Hum(5.0); });
    host::testing::TestWorld world;
    host::SdlMixerOutput output(world.engine(), sounds);
    if (!output.HasDevice())
        GTEST_SKIP() << "no dummy audio driver";
    EXPECT_EQ(host::AudioOutput::For(world.engine()), &output);

    auto& music = world.Spawn("audio_BG_Default").AddComponent<host::AudioSource>();
    music.clip = {"music", 5.0};
    music.loop = true;
    music.volume = 0.5f;
    auto& effects = world.Spawn("audio_Button").AddComponent<host::AudioSource>();
    effects.clip = {"effect", 5.0};

    music.Play();
    music.Play();  // restarts: still one channel
    effects.PlayOneShot(effects.clip);
    effects.PlayOneShot(effects.clip, 0.5f);  // layers
    world.Frames(1);
    // SDL_mixer's full volume is 128, so 0.5 gives 64: the music, the full one-shot, then the half
    // one.
    EXPECT_EQ(PlayingVolumes(), (std::vector<int>{64, 128, 64}));

    effects.mute = true;  // silences its one-shots as they play
    world.Frames(1);
    // Muted channels keep playing at volume 0, so they stay in the list.
    EXPECT_EQ(PlayingVolumes(), (std::vector<int>{64, 0, 0}));

    music.Stop();
    world.Frames(1);
    EXPECT_EQ(PlayingVolumes().size(), 2u);

    world.engine().Destroy(effects.gameObject());  // a source that goes takes its sounds along
    world.Frames(1);
    EXPECT_TRUE(PlayingVolumes().empty());
}
