/*
 * Follows spikes through their timed cycle and mud through struggle and release, in a slot of a
 * real room. Game_Trap's timer sets the animator's Release flag, the animation raises frame
 * events, and Trap_SpikeTrap turns these into switching the collider. Mud has no cycle: its
 * trembling stays paused until StruggleMud, and MudGone ends it. The last test wires the spikes by
 * hand to check the frame events alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RoomFixture.h"
#include "host/Collider.h"
#include "host/anim/Animator.h"
#include "host/render/SpriteRenderer.h"
#include "run/Game_Trap.h"
#include "run/Trap_SpikeTrap.h"

namespace {
constexpr double kFrame = host::testing::TestWorld::kFrameSeconds;

// One trap slot in a room built by the real template builder, so the spikes carry the
// animation and volume the night uses. The room is not one that fills itself.
struct TrapRoom : ::testing::Test, RoomWorld {
    InputsGuard inputs{{.tutorial = true, .weather = 5}};
    Game_Room* room = nullptr;
    Game_Trap* trap = nullptr;

    // Returns the trap before it has spawned, so each test picks RandomSpawnTrap or SpawnTrap and
    // its clock starts there.
    Game_Trap& Slot(TrapType type) {
        RoomTemplate layout = SlotLayout(0, 0, 1, 0, 0);
        layout.traps[0].type = type;
        room = &Instantiate(layout);
        // Set before the first frame, on which a low-numbered room would fill itself and spawn the
        // trap too early.
        room->SetRoomNumber(5);
        world.Frames(1);
        trap = room->traps[0]->GetComponent<Game_Trap>();
        return *trap;
    }
    host::BoxCollider& SpikeVolume() const {
        return *trap->trap_Spike->GetComponentInChildren<host::BoxCollider>(true);
    }
    bool Released() const {
        return trap->trap_Spike->GetComponent<host::Animator>()->GetBool("Release");
    }
    host::SphereCollider& MudVolume() const {
        return *trap->trap_Web->GetComponentInChildren<host::SphereCollider>(true);
    }
    host::SpriteRenderer& MudPicture() const {
        return *trap->trap_Web->GetComponent<host::SpriteRenderer>();
    }
};
}  // namespace

TEST_F(TrapRoom, SpikesAreOutForOneSecondInFourStartingOneSecondAfterTheyAppear) {
    Slot(TrapType::Spike).RandomSpawnTrap();
    ASSERT_TRUE(trap->trap_Spike->ActiveSelf()) << "the tutorial keeps the placed spikes";
    // Taken before any time has passed, so this is the picture of the lowered spikes that later
    // frames are compared with.
    const std::string down = trap->trap_Spike->GetComponent<host::SpriteRenderer>()->sprite;
    double t = 0;
    int framesOut = 0;
    // Thirteen seconds cover three whole releases, at 1 to 2, 5 to 6 and 9 to 10 seconds.
    while (t < 13.0) {
        world.Frames(1);
        t += kFrame;
        // Folds the time into one cycle of four seconds: 5.5 s gives a phase of 1.5, when the
        // spikes are out.
        const double phase = std::fmod(t, Game_Trap::kCycleSeconds);
        // The animation follows "Release" in the frame after the timer sets it.
        const double nearestEdge = std::min(std::fabs(phase - 1.0), std::fabs(phase - 2.0));
        // Leaves out about five frames around each switch, where flag, collider and picture may
        // disagree for a moment.
        if (nearestEdge < 2.5 * kFrame)
            continue;
        const bool out = phase > 1.0 && phase < 2.0;
        ASSERT_EQ(SpikeVolume().IsEnabled(), out) << "at " << t << " s";
        ASSERT_EQ(Released(), out) << "at " << t << " s";
        const std::string& shown = trap->trap_Spike->GetComponent<host::SpriteRenderer>()->sprite;
        EXPECT_EQ(shown == down, !out) << "the picture shows the spikes " << (out ? "up" : "down");
        framesOut += out ? 1 : 0;
    }
    // With the edges left out, each release still counts about 55 frames, some 165 in all. The
    // minimum also proves that the loop did not skip the releases altogether.
    EXPECT_GT(framesOut, 150) << "three releases of about 60 frames";
}

TEST_F(TrapRoom, AnEmptiedRoomsSpikesStopWithReleaseFalse) {
    Slot(TrapType::Spike).SpawnTrap();
    // Halfway through the first release, so emptying the room has to lower the flag and not just
    // stop the timer.
    world.Seconds(1.5);
    ASSERT_TRUE(Released());
    room->DespawnEverything();
    EXPECT_FALSE(Released());
    EXPECT_FALSE(room->traps[0]->ActiveSelf());
    EXPECT_FALSE(trap->IsInvoking("ActivateSpikeTrap"));
    EXPECT_FALSE(trap->IsInvoking("DeactivateSpikeTrap"));
    // More than two cycles, enough for a surviving timer to set the flag again.
    world.Seconds(9);
    EXPECT_FALSE(Released());
    EXPECT_EQ(Game_Trap::CountActive(engine()), 0);
}

TEST_F(TrapRoom, MudWaitsStillTremblesHalfASecondPerStruggleAndFadesForGoodWhenLeft) {
    Slot(TrapType::Mud).RandomSpawnTrap();
    ASSERT_TRUE(trap->trap_Web->ActiveSelf());
    EXPECT_FALSE(trap->trap_Spike->ActiveSelf());
    EXPECT_EQ(Game_Trap::CountActive(engine()), 1);
    const glm::vec3 rest = trap->trap_Web->transform.localPosition;
    world.Seconds(2);
    // The tween already exists but is paused, so a struggle only has to let it run.
    EXPECT_TRUE(trap->quicksandTween.IsActive());
    EXPECT_FALSE(trap->quicksandTween.IsPlaying());
    EXPECT_EQ(trap->trap_Web->transform.localPosition, rest) << "no trembling until a struggle";

    trap->StartCoroutine(trap->StruggleMud());
    bool moved = false;
    // About 0.4 s, still inside the half second of trembling. One frame away from rest is enough,
    // since the shaking may pass through the rest position.
    for (int f = 0; f < 25; ++f) {
        world.Frames(1);
        moved = moved || trap->trap_Web->transform.localPosition != rest;
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(trap->quicksandTween.IsPlaying());
    world.Seconds(0.2);
    EXPECT_FALSE(trap->quicksandTween.IsPlaying()) << "paused again after half a second";

    // The collider and the tween go at once, while the picture takes about a second to fade; the
    // two waits below look at it halfway and after the end.
    trap->MudGone();
    EXPECT_FALSE(MudVolume().IsEnabled());
    EXPECT_FALSE(trap->quicksandTween.IsActive());
    EXPECT_EQ(Game_Trap::CountActive(engine()), 0) << "spent mud holds nobody";
    world.Seconds(0.5);
    EXPECT_GT(MudPicture().color.a, 0.0f);
    world.Seconds(0.55);
    EXPECT_EQ(MudPicture().color.a, 0.0f);
}

TEST(Trap_SpikeTrapRules, TheFrameEventsSwitchTheVolumeAndNothingElse) {
    host::testing::TestWorld world;
    host::GameObject& spikes = world.Spawn("Spikes");
    // Kept inactive while the parts are wired, so that nothing starts before the controller and
    // trapCollider are set.
    spikes.SetActive(false);
    auto& animator = spikes.AddComponent<host::Animator>();
    animator.controller = Trap_SpikeTrap::Animation("down", "up");
    auto& sting = spikes.AddComponent<Trap_SpikeTrap>();
    sting.trapCollider = &spikes.AddComponent<host::BoxCollider>();
    spikes.SetActive(true);
    world.Frames(1);
    EXPECT_FALSE(sting.trapCollider->IsEnabled()) << "down at first";
    // Raised by hand, as the animation would raise it on its frame, so the test does not depend on
    // the timing of the clip.
    animator.onEvent("OpenTrap");
    EXPECT_TRUE(sting.trapCollider->IsEnabled());
    // An unknown event must leave the volume as it is; it is sent while the volume is open, so a
    // wrong close would show.
    animator.onEvent("Footstep");
    EXPECT_TRUE(sting.trapCollider->IsEnabled());
    animator.onEvent("CloseTrap");
    EXPECT_FALSE(sting.trapCollider->IsEnabled());
}
