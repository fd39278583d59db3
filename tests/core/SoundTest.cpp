/*
 * Tests the two sound players. SoundManager_Own holds fixed audio sources in a music and an
 * effects group, each with a stored mute switch that is applied again at start. SoundManager plays
 * clips by name on objects borrowed from a pool and gives them back when the clip ends. The
 * helpers build each player with sources or a pool, and the tests then advance simulated time and
 * look at the sources.
 */
#include <gtest/gtest.h>

#include "core/BoolPrefs.h"
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/SoundManager.h"
#include "core/SoundManager_Own.h"
#include "host/Engine.h"
#include "tests/support/PlayerWorld.h"

namespace {

// Gives each slot a child object with its own source. Slots() hands out pointers to the owner's
// slot fields, so writing through them fills fields such as audio_Button. The first four sources
// join the music group and the remaining twelve of the sixteen the effects group.
SoundManager_Own& SpawnSlots(PlayerWorld& w) {
    host::GameObject& object = w.world.Spawn("SoundManager_Own");
    auto& owner = object.AddComponent<SoundManager_Own>();
    int i = 0;
    for (SoundManager_Own::Slot* slot : owner.Slots()) {
        auto& source = w.engine()
                           .CreateObject("slot" + std::to_string(i), &object)
                           .AddComponent<host::AudioSource>();
        source.clip = {"clip" + std::to_string(i), 1.0};
        *slot = &source;
        (i++ < 4 ? owner.audio_BGM : owner.audio_SFX).push_back(&source);
    }
    return owner;
}

// True for an empty group as well, so it says something only once SpawnSlots has filled the
// groups.
bool AllMuted(const std::vector<SoundManager_Own::Slot>& group, bool muted) {
    return std::all_of(group.begin(), group.end(), [&](const auto& s) { return s->mute == muted; });
}

// Built as one prefab so the player wakes with its clip list already set, as the boot does it.
SoundManager& SpawnClipPlayer(PlayerWorld& w, int pooled) {
    // The pool and the player sit on the same root, and the player's pointer to the pool is set
    // here together with the clips, of 0.5 and 2 seconds.
    host::GameObject& object = w.engine().Instantiate(host::Prefab{
        "SoundManager", [pooled](host::GameObject& root) {
            auto& pool = root.AddComponent<ObjectPoolerScript>();
            pool.pooledObject = {"SoundObject",
                                 [](host::GameObject& o) { o.AddComponent<host::AudioSource>(); }};
            pool.pooledAmount = pooled;
            pool.parentObject = &root;
            auto& player = root.AddComponent<SoundManager>();
            player.soundObjectPooler = &pool;
            player.audioClipContainers = {{"short", {"short", 0.5}, 1.0f},
                                          {"long", {"long", 2.0}, 1.0f}};
        }});
    return *object.GetComponent<SoundManager>();
}

// Counts the objects now in use. The test of ref skips entries whose object has been destroyed.
int ActivePooled(const ObjectPoolerScript& pool) {
    int active = 0;
    for (const auto& ref : pool.pooledObjects)
        active += ref && ref->ActiveInHierarchy();
    return active;
}

}  // namespace

TEST(SoundManager_Own, AFreshInstallPlaysEverythingAndVibrates) {
    PlayerWorld w;
    SoundManager_Own& owner = SpawnSlots(w);
    w.world.Frames(1);
    EXPECT_FALSE(owner.GetBGMMuted());
    EXPECT_FALSE(owner.GetSFXMuted());
    EXPECT_TRUE(AllMuted(owner.audio_BGM, false) && AllMuted(owner.audio_SFX, false));
    EXPECT_TRUE(BoolPrefs::GetBool(PrefKeys::VIBRATION_STATUS, true));
    EXPECT_EQ(owner.Slots().size(), 16u);
}

TEST(SoundManager_Own, EachSwitchMutesItsOwnGroupAndTheStoredSwitchesApplyAtStart) {
    // Declared outside the block so that it outlives the first world and can carry its prefs into
    // the second, standing in for a restart.
    host::PrefsStore kept;
    {
        PlayerWorld w;
        SoundManager_Own& owner = SpawnSlots(w);
        w.world.Frames(1);
        owner.SetBGM(true);
        EXPECT_TRUE(AllMuted(owner.audio_BGM, true));
        EXPECT_TRUE(AllMuted(owner.audio_SFX, false));
        EXPECT_TRUE(BoolPrefs::GetBool(PrefKeys::AUDIO_BGM_MUTED));
        owner.SetBGM(false);
        owner.SetSFX(true);
        // Copied while the first world still exists, since its store goes with it.
        for (const auto& [key, value] : w.store.Values())
            kept.Set(key, value);
    }
    PlayerWorld again;
    // The prefs must be in place before the first frame, where the owner applies the stored
    // switches.
    for (const auto& [key, value] : kept.Values())
        again.store.Set(key, value);
    SoundManager_Own& restarted = SpawnSlots(again);
    again.world.Frames(1);
    EXPECT_TRUE(AllMuted(restarted.audio_SFX, true));
    EXPECT_TRUE(AllMuted(restarted.audio_BGM, false));
}

TEST(SoundManager_Own, AOneShotOnAMutedSlotIsSilentAndUnmutingDoesNotReplayIt) {
    PlayerWorld w;
    SoundManager_Own& owner = SpawnSlots(w);
    w.world.Frames(1);
    owner.SetSFX(true);
    host::AudioSource& button = *owner.audio_Button;
    // Played while muted: the start is still recorded, but as not audible.
    button.PlayOneShot(button.clip);
    owner.SetSFX(false);
    // Gives a wrongly replayed sound the chance to show up as a second start.
    w.world.Frames(2);
    ASSERT_EQ(button.Starts().size(), 1u);
    EXPECT_FALSE(button.Starts()[0].audible);
    button.PlayOneShot(button.clip);
    EXPECT_TRUE(button.Starts().back().audible);
}

TEST(SoundManager, EachClipTakesItsOwnPooledObjectAndReturnsItWhenItEnds) {
    PlayerWorld w;
    // One pooled object for two clips at once forces the pool to grow.
    SoundManager& player = SpawnClipPlayer(w, 1);
    w.world.Frames(1);
    ObjectPoolerScript& pool = *player.soundObjectPooler;
    player.PlayAudioClip("short", 0.5f);
    player.PlayAudioClip("long", 1.0f);
    EXPECT_EQ(pool.pooledObjects.size(), 2u) << "the pool grew by one";
    EXPECT_EQ(ActivePooled(pool), 2);
    // After 1.0 s the 0.5 s clip has ended and the 2.0 s clip has not. The next wait takes the
    // total to 2.5 s, past the end of both.
    w.world.Seconds(1.0);
    EXPECT_EQ(ActivePooled(pool), 1) << "the short clip's object is back";
    w.world.Seconds(1.5);
    EXPECT_EQ(ActivePooled(pool), 0);
    player.PlayAudioClip("long", 1.0f);
    EXPECT_EQ(pool.pooledObjects.size(), 2u) << "returned objects are reused";
}

TEST(SoundManager, AnUnknownNamePlaysNothingAndTheProfileForwards) {
    PlayerWorld w;
    SoundManager& player = SpawnClipPlayer(w, 2);
    w.world.Frames(1);
    player.PlayAudioClip("nope", 1.0f);
    EXPECT_EQ(ActivePooled(*player.soundObjectPooler), 0);
    // Fetched before anything plays, on the expectation that an idle pool hands out its first
    // object first.
    auto* source = player.soundObjectPooler->pooledObjects[0]->GetComponent<host::AudioSource>();
    // The profile is not given the player here. It has to reach it by itself, and passes on both
    // the name and the volume.
    auto& profile = w.world.Spawn("GameManager").AddComponent<GameManager>();
    profile.PlayAudioClip("short", 0.25f);
    EXPECT_EQ(source->clip.name, "short");
    EXPECT_FLOAT_EQ(source->volume, 0.25f);
}
