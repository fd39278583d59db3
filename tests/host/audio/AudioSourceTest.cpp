/*
 * Tests the playing state that an AudioSource keeps by itself, from clip lengths and game time,
 * and the calls it passes on to an output attached to its engine. Most tests run with no output
 * attached and read IsPlaying and the list of recorded starts. The last one attaches a logging
 * output and compares the calls it received.
 */
#include <gtest/gtest.h>

#include "host/audio/AudioOutput.h"
#include "host/audio/AudioSource.h"
#include "host/testing/TestWorld.h"

using host::AudioSource;

namespace {

// An output that writes down what the sources asked of it.
class LoggingOutput : public host::AudioOutput {
  public:
    // Overrides write a line and play nothing, so the order of calls can be compared as text.
    void Play(AudioSource& s) override { log.push_back("play " + s.clip.name); }
    void PlayOneShot(AudioSource&, const host::AudioClip& c, float) override {
        log.push_back("shot " + c.name);
    }
    void Stop(AudioSource& s) override { log.push_back("stop " + s.clip.name); }
    void Forget(AudioSource&) override { log.push_back("forget"); }
    std::vector<std::string> log;
};

}  // namespace

TEST(AudioSource, AClipPlaysForItsLengthAndPlayRestartsIt) {
    host::testing::TestWorld world;
    auto& source = world.Spawn().AddComponent<AudioSource>();
    source.clip = {"step", 1.0};
    source.Play();
    world.Seconds(0.75);
    EXPECT_TRUE(source.IsPlaying());
    source.Play();
    // 1.5 s after the first start but only 0.75 s after the second, so the clip of 1 s is still
    // running. The next half second takes it to 1.25 s and past its end.
    world.Seconds(0.75);
    EXPECT_TRUE(source.IsPlaying()) << "the restart began the clip again";
    world.Seconds(0.5);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Starts().size(), 2u);
}

// A sound slot lives as long as the game and plays thousands of times: it keeps only the
// latest starts, in order.
TEST(AudioSource, OnlyTheLatestStartsAreKept) {
    host::testing::TestWorld world;
    auto& source = world.Spawn().AddComponent<AudioSource>();
    // Three times the limit, so the list has to drop old entries repeatedly. The survivors are
    // numbers 2k to 3k - 1, where k is the limit.
    for (std::size_t i = 0; i < 3 * AudioSource::kKeptStarts; ++i)
        source.PlayOneShot({"step " + std::to_string(i), 0.1});
    ASSERT_EQ(source.Starts().size(), AudioSource::kKeptStarts);
    EXPECT_EQ(source.Starts().front().clip, "step " + std::to_string(2 * AudioSource::kKeptStarts));
    EXPECT_EQ(source.Starts().back().clip,
              "step " + std::to_string(3 * AudioSource::kKeptStarts - 1));
}

TEST(AudioSource, ALoopRunsUntilStoppedAndOneShotsNeverStopIt) {
    host::testing::TestWorld world;
    world.Spawn();
    auto& source = world.Spawn().AddComponent<AudioSource>();
    source.clip = {"music", 0.5};
    source.loop = true;
    source.Play();
    source.PlayOneShot({"click", 0.1});
    // Six lengths of the loop, and long past the end of the click, which must not end the music
    // with it.
    world.Seconds(3.0);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.IsPlaying()) << "a deactivated source falls silent";
}

TEST(AudioSource, MuteSilencesOneShotsAndAClipOfUnknownLengthEndsAtOnce) {
    host::testing::TestWorld world;
    auto& source = world.Spawn().AddComponent<AudioSource>();
    source.mute = true;
    source.PlayOneShot({"click", 0.1});
    source.mute = false;
    source.PlayOneShot({"click", 0.1}, 0.0f);
    source.PlayOneShot({"click", 0.1});
    // Silent starts are recorded too, marked as not audible. The first keeps that mark although
    // mute was lifted afterwards, so it is decided when the sound starts.
    ASSERT_EQ(source.Starts().size(), 3u);
    EXPECT_FALSE(source.Starts()[0].audible);
    EXPECT_FALSE(source.Starts()[1].audible) << "a zero volume is silent too";
    EXPECT_TRUE(source.Starts()[2].audible);
    // A length of zero leaves nothing to play, so the source is idle straight after Play, with no
    // frame in between.
    source.clip = {"unknown", 0.0};
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioOutput, EachEngineHearsOnlyItsOwnSourcesUntilDetached) {
    host::testing::TestWorld world, other;
    LoggingOutput output;
    host::AudioOutput::Attach(world.engine(), output);
    auto& source = world.Spawn().AddComponent<AudioSource>();
    source.clip = {"bg", 5.0};
    source.Play();
    source.PlayOneShot({"pop", 0.2});
    source.Stop();
    // The source is already stopped, so this second call must not reach the output; the log has a
    // single "stop bg".
    source.Stop();
    // Plays in an engine with no output attached, and must leave no trace in the log of the first.
    other.Spawn().AddComponent<AudioSource>().Play();
    // Destroying the object makes the source send "forget" once the frame has run. No further stop
    // is sent, as nothing was playing.
    world.engine().Destroy(source.gameObject());
    world.Frames(1);
    EXPECT_EQ(output.log, (std::vector<std::string>{"play bg", "shot pop", "stop bg", "forget"}));
    // Locals are destroyed in reverse order, so output goes before the worlds. Detaching first
    // keeps the engine from holding an output that no longer exists.
    host::AudioOutput::Detach(world.engine());
    EXPECT_EQ(host::AudioOutput::For(world.engine()), nullptr);
}
