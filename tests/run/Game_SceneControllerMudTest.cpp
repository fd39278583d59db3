/*
 * Plays through being stuck in mud, from SetTrapped through the taps sent to LetGoMud until the
 * player is free. The controller, the trap and the interface share the state: sticking sets the
 * trapped flag, the fear and the button, each tap lowers the bar and shakes the trap, and the last
 * tap undoes all of it. Some effects are immediate and others need a frame or a fade, so the tests
 * run time between checks.
 */
#include <gtest/gtest.h>

#include <set>

#include "RoomFixture.h"
#include "host/Collider.h"
#include "host/prefs/Prefs.h"
#include "host/prefs/PrefsStore.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "run/Game_Enemy_InnerFear.h"
#include "run/Game_Trap.h"

namespace {

// The run controller's mud interface and a mud trap of a real room, outside the tutorial.
struct Mud : ::testing::Test, RoomWorld {
    // Members are built in the order they are declared, so the store must stand before useStore,
    // which makes it the one Prefs works on. The constructor body already writes to it.
    host::PrefsStore store;
    host::Prefs::Use useStore{store};
    InputsGuard inputs{{.tutorial = true, .weather = 5}};
    Game_Enemy_InnerFear& fear = Disabled(world.Spawn("Fear").AddComponent<Game_Enemy_InnerFear>());
    host::CanvasGroup& button = Hidden(world.Spawn("mudButton"));
    host::CanvasGroup& sign = Hidden(world.Spawn("canvas_ExclaimationMark"));
    host::Image& icon = world.Spawn("img_TapIcon").AddComponent<host::Image>();
    host::Image& bar = world.Spawn("img_RedBar").AddComponent<host::Image>();
    // Null until the constructor body has built the room, because the trap belongs to one of its
    // slots.
    Game_Trap* trap = nullptr;

    Mud() {
        host::Prefs::SetInt("FIRST_TIME", 0);
        scene.innerFear = &fear;
        scene.mudButton = &button;
        scene.canvas_ExclaimationMark = &sign;
        scene.img_TapIcon = &icon;
        scene.img_RedBar = &bar;
        icon.gameObject().SetActive(false);
        RoomTemplate layout = SlotLayout(0, 0, 1, 0, 0);
        // The type has to be changed in the layout before Instantiate, which builds the trap from
        // it.
        layout.traps[0].type = TrapType::Mud;
        Game_Room& room = Instantiate(layout);
        // Keeps the room from filling itself on the coming frame, so the trap appears only through
        // SpawnTrap below.
        room.SetRoomNumber(5);
        world.Frames(1);
        trap = room.traps[0]->GetComponent<Game_Trap>();
        trap->SpawnTrap();
    }

    static Game_Enemy_InnerFear& Disabled(Game_Enemy_InnerFear& component) {
        component.SetEnabled(false);
        return component;
    }
    static host::CanvasGroup& Hidden(host::GameObject& object) {
        auto& group = object.AddComponent<host::CanvasGroup>();
        group.alpha = 0.0f;
        group.interactable = false;
        group.blocksRaycasts = false;
        return group;
    }
    bool ButtonCatchesTaps() const { return button.interactable && button.blocksRaycasts; }
    // The collider tells whether the mud still holds; the picture would not do, as it goes on
    // fading after the mud has let go.
    bool MudHolds() const {
        return trap->trap_Web->GetComponentInChildren<host::SphereCollider>()->IsEnabled();
    }

    // Stuck, with `taps` needed to get free.
    void Stick(int taps) {
        scene.SetTrapped(true, trap);
        // SetTrapped draws a random number of taps, so the wanted number must be written after it,
        // or the draw would replace it.
        scene.tapThreshhold = taps;
        world.Frames(1);
    }
};
}  // namespace

TEST_F(Mud, GettingStuckShowsTheStruggleAndLetsTheFearRing) {
    Stick(3);
    EXPECT_TRUE(scene.trapped);
    EXPECT_TRUE(scene.GetTrapped());
    EXPECT_TRUE(fear.fearGrow);
    EXPECT_EQ(scene.traps, trap);
    EXPECT_TRUE(icon.gameObject().ActiveSelf());
    EXPECT_EQ(button.alpha, 1.0f);
    EXPECT_EQ(sign.alpha, 1.0f);
    EXPECT_TRUE(ButtonCatchesTaps());
    // No vibration switch has been stored here, and a missing value counts as on.
    EXPECT_EQ(world.platform().vibrations, 1u);
}

TEST_F(Mud, EachTapLowersTheBarAndTheLastOneFrees) {
    // With 1 tap needed, the inner loop does not run and the very first tap frees.
    for (int taps = 1; taps <= 5; ++taps) {
        SCOPED_TRACE(taps);
        Stick(taps);
        for (int tap = 1; tap < taps; ++tap) {
            scene.LetGoMud();
            // With three taps needed, the bar goes from 1 to 2/3, then 1/3, and the freeing tap
            // takes it to 0.
            EXPECT_FLOAT_EQ(bar.FillAmount(), 1.0f - static_cast<float>(tap) / taps);
            EXPECT_TRUE(scene.trapped);
            world.Frames(1);
            EXPECT_TRUE(trap->quicksandTween.IsPlaying()) << "the mud trembles";
            // One struggle shakes the mud for half a second, so it has to be still again before
            // the next tap.
            world.Seconds(0.6);
            EXPECT_FALSE(trap->quicksandTween.IsPlaying());
        }
        scene.LetGoMud();
        EXPECT_EQ(bar.FillAmount(), 0.0f) << "the bar empties on the freeing tap";
        EXPECT_FALSE(scene.trapped);
        EXPECT_FALSE(fear.fearGrow);
        EXPECT_EQ(scene.tappedAmount, 0);
        // The count of taps starts over and the amount is back at the full number, so nothing of
        // this round carries into the next.
        EXPECT_EQ(scene.amount, static_cast<float>(taps));
        EXPECT_FALSE(ButtonCatchesTaps());
        EXPECT_FALSE(MudHolds()) << "the mud is gone for good";
        world.Frames(1);
        EXPECT_EQ(button.alpha, 0.0f);
        // The button vanishes within a frame, but the sign fades, and the icon and the refilled
        // bar are checked only after that.
        world.Seconds(0.55);
        EXPECT_EQ(sign.alpha, 0.0f);
        EXPECT_FALSE(icon.gameObject().ActiveSelf());
        EXPECT_EQ(bar.FillAmount(), 1.0f) << "ready for the next mud";
        trap->SpawnTrap();  // fresh mud for the next round
        // Switched on by hand so that the next round starts with mud that holds; otherwise its
        // MudHolds check could pass without the mud having let go.
        trap->trap_Web->GetComponentInChildren<host::SphereCollider>()->SetEnabled(true);
    }
}

TEST_F(Mud, TheTapsNeededRunFromOneToFive) {
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        scene.SetTrapped(true, trap);
        seen.insert(scene.tapThreshhold);
    }
    // Comparing whole sets checks the range and that each value occurs; 200 draws make a missing
    // one practically impossible.
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST_F(Mud, VibrationFollowsTheStoredSwitch) {
    host::Prefs::SetInt("VIBRATION_STATUS", 0);
    Stick(2);
    scene.LetGoMud();
    scene.LetGoMud();
    EXPECT_EQ(world.platform().vibrations, 0u);
    // The counter is never reset, so the 2 expected below also confirms that nothing was added
    // while the switch was 0. The new value applies at once, without a new controller.
    host::Prefs::SetInt("VIBRATION_STATUS", 1);
    Stick(1);
    scene.LetGoMud();
    EXPECT_EQ(world.platform().vibrations, 2u) << "stuck once and one tap";
}
