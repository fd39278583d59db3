/*
 * Takes items as the full pick-up bar would and follows their effects on the lamp, the shield, the
 * fear, the coins and the bonus level. Night adds Take and short readers to NightScene; tests then
 * advance by frames where the exact moment matters and by seconds elsewhere. The lamp and the fear
 * are linked: hasLight holds the fear back, and when the light ends with the finger up the climb
 * starts without a new release. The flower test is one long timeline, so changing one of its waits
 * shifts the later checks.
 */
#include <string>

#include <gtest/gtest.h>

#include "NightScene.h"
#include "core/ItemManager.h"
#include "host/Collider.h"
#include "host/GameObject.h"
#include "host/render/Light.h"
#include "host/render/SpriteRenderer.h"
#include "run/Game_BGScroll.h"
#include "run/Game_Enemy_InnerFear.h"
#include "run/Game_ItemManager.h"
#include "run/Game_Player.h"
#include "run/Game_PlayerScreen.h"
#include "run/Game_SceneController.h"

namespace {

// The night of these tests, with the item effects at hand.
struct Night : NightScene {
    // What the full pick-up bar does.
    void Take(ItemType kind) {
        // The kind must be stored first, because ItemGet takes no argument and acts on the item
        // being held. No frame runs here, so a check right after it sees the immediate effects
        // alone.
        items->holdingItem = static_cast<int>(kind);
        items->ItemGet();
    }
    void Frames(int count) { game.Run("frames " + std::to_string(count)); }
    void Wait(double seconds) { game.Run("wait " + std::to_string(seconds)); }
    float Lamp() const { return items->oilLampLight->intensity; }
    bool ShieldUp() const { return items->shield->ActiveSelf(); }
};

}  // namespace

// Taking a teddy bear or a flower while the lamp burns ends its light and its protection
// together, at once; a child left standing still in the dark starts to fear.
TEST(Items, AJarKeepsTheLampAndTheShieldAndAnyOtherItemEndsThem) {
    struct Case {
        ItemType first;
        double after;
        ItemType second;
        bool lamp, shield, fearClimbs;
    };
    using enum ItemType;
    // No finger touches the screen in these cases, so a climb can start only from the lamp's
    // ending. That is why the bear followed by a jar stays at fear 0 without a light, and why the
    // flower does too, its flight having taken the fear out of play.
    const Case cases[] = {
        {OilLamp, 1.0, JarOfStars, true, false, false},
        {TeddyBear, 1.0, JarOfStars, false, true, false},
        {OilLamp, 3.0, TeddyBear, false, true, true},  // burning at full strength
        {OilLamp, 5.5, TeddyBear, false, true, true},  // flickering out
        {TeddyBear, 1.0, OilLamp, true, false, false},
        {OilLamp, 3.0, Flower, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.first) << " then "
                                        << static_cast<int>(c.second) << " after " << c.after);
        Night night;
        night.player->immortal = true;  // the shield cases are about the bubble, not enemies
        // Each night has its own starting amount, so the jar is measured against this value.
        const std::int64_t coins = night.scene->currency;
        night.Take(c.first);
        night.Wait(c.after);
        night.Take(c.second);
        night.Frames(1);
        EXPECT_EQ(night.fear->hasLight, c.lamp);
        EXPECT_EQ(night.Lamp() > 0.0f, c.lamp) << "the light shows exactly while it protects";
        EXPECT_EQ(night.ShieldUp(), c.shield);
        if (c.second == JarOfStars) {
            EXPECT_EQ(night.scene->currency, coins + 4) << "the first level's jar, counted at once";
            EXPECT_EQ(night.items->Describe()["jarStars"], 1) << "stars pop one at a time";
        }
        // Long enough for the still second and two seconds of climb, and for a flicker stopped at
        // 5.5 s to have reached its natural end at 7 s.
        night.Wait(3.0);
        if (!c.lamp) {
            EXPECT_EQ(night.Lamp(), 0.0f) << "no part of a stopped flicker comes back";
        }
        EXPECT_EQ(night.fear->fearMilestone > 0.0f, c.fearClimbs);
    }
}

// Lit 2 s after being taken, dark exactly the burning time after that: to the frame at 60 Hz.
TEST(Items, TheLampGoesDarkTheBurningTimeAfterItIsFullyLit) {
    struct Case {
        float usage;
        int flickerFrame, darkFrame;
    };
    // The dark frame is (2 + usage) * 60: 420 for 5 s and 282 for 2.7 s. The flicker starts 161
    // frames earlier in both, at 259 and 121; in the second case that is the very frame after the
    // lamp is fully lit.
    for (const Case& c : {Case{5.0f, 259, 420}, Case{2.7f, 121, 282}}) {
        SCOPED_TRACE(c.usage);
        Night night;
        ItemManager::instance->SetOilLampStats(c.usage);
        night.Take(ItemType::OilLamp);
        EXPECT_TRUE(night.fear->hasLight);
        night.Frames(119);
        EXPECT_LT(night.Lamp(), 2.0f);
        night.Frames(1);
        EXPECT_FLOAT_EQ(night.Lamp(), 2.0f) << "fully lit at 2 s";
        // Stops one frame before the flicker. For 2.7 s this is 121 - 1 - 120 = 0 frames, so the
        // lamp is simply checked again at frame 120.
        night.Frames(c.flickerFrame - 1 - 120);
        EXPECT_FLOAT_EQ(night.Lamp(), 2.0f);
        night.Frames(1);
        EXPECT_LT(night.Lamp(), 2.0f) << "the flicker begins";
        // Runs 160 frames in both cases, to the last frame with light: 419 or 281. Even then, with
        // the lamp nearly out, the protection must hold in full.
        night.Frames(c.darkFrame - 1 - c.flickerFrame);
        EXPECT_TRUE(night.fear->hasLight);
        EXPECT_FALSE(night.fear->fearGrow);
        night.Frames(1);
        EXPECT_FALSE(night.fear->hasLight);
        EXPECT_EQ(night.Lamp(), 0.0f);
        EXPECT_TRUE(night.fear->fearGrow) << "the finger is up: the climb starts in the dark";
    }
}

TEST(Items, ALampGoingOutUnderAHeldFingerLeavesTheFearToTheNextRelease) {
    Night night;
    night.player->immortal = true;  // the walk meets the room's enemies
    night.Take(ItemType::OilLamp);
    // The finger goes down at 6 s, while the lamp still burns, and is still down at 7.5 s, half a
    // second after the light has gone.
    night.game.Run("wait 6\npress\nwait 1.5");
    EXPECT_FALSE(night.fear->hasLight);
    EXPECT_FALSE(night.fear->fearGrow);
    // 1.5 s is one still second and half a second of climb, enough for a value above 0.
    night.game.Run("release\nwait 1.5");
    EXPECT_TRUE(night.fear->fearGrow);
    EXPECT_GT(night.fear->fearMilestone, 0.0f);
}

TEST(Items, NothingHurtsFromTakingTheFlowerUntilTheBlinkAfterTheNightIsBack) {
    Night night;
    night.Take(ItemType::Flower);
    night.Wait(1.0);
    EXPECT_EQ(night.scroll->levelState, LevelState::Transition);
    EXPECT_TRUE(night.player->immortal);
    // Not subscribed, the fear does not react to touches, so the release in the bonus level below
    // cannot start a climb.
    EXPECT_FALSE(night.fear->IsSubscribed());
    night.Wait(5.0);  // 6 s: flown in
    EXPECT_EQ(night.scroll->levelState, LevelState::Bonus);
    EXPECT_TRUE(night.items->bonusBG->ActiveSelf());
    EXPECT_EQ(night.screen->target, &night.scroll->player_Bonus->transform);
    night.game.Run("release\nwait 3");  // a release in the bonus level lifts the flyer
    EXPECT_GT(night.items->Describe()["bonusStars"].get<int>(), 0);
    EXPECT_EQ(night.fear->fearMilestone, 0.0f);
    night.Wait(14.5);  // 23.5 s: flickered, white, flying back
    EXPECT_EQ(night.scroll->levelState, LevelState::Transition);
    EXPECT_TRUE(night.player->immortal);
    night.Wait(3.7);  // 27.2 s: the night is back, the child blinks
    EXPECT_EQ(night.scroll->levelState, LevelState::Normal);
    EXPECT_FALSE(night.items->bonusBG->ActiveSelf());
    EXPECT_EQ(night.items->Describe()["bonusStars"], 0);
    EXPECT_EQ(night.screen->target, &night.child->transform);
    host::GameObject& enemy = night.Drop("Enemy");
    night.Wait(2.5);  // 29.7 s
    EXPECT_EQ(night.scroll->levelState, LevelState::Normal) << "an enemy during the blink";
    EXPECT_TRUE(night.player->immortal);
    EXPECT_EQ(night.fear->fearMilestone, 0.0f);
    // Removed before the blink ends; left in place, it would kill the child as soon as it could be
    // hurt. The reference is not used after this.
    night.game.engine().Destroy(enemy);
    night.Wait(0.15);  // 29.85 s
    EXPECT_FALSE(night.player->immortal);
    EXPECT_TRUE(night.fear->IsSubscribed());
    EXPECT_TRUE(night.fear->fearGrow) << "the finger is up: the fear comes back at once";
    // A second enemy proves the opposite case: with the blink over, the same contact ends the
    // night.
    night.Drop("Enemy");
    night.Wait(0.2);
    EXPECT_EQ(night.scroll->levelState, LevelState::Dead);
}

TEST(Items, AnItemFinishedAfterTheNightIsLostDoesNothing) {
    using enum ItemType;
    for (ItemType kind : {OilLamp, TeddyBear, Flower, JarOfStars}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Night night;
        // Only the state is changed and no death is played, so whatever differs afterwards comes
        // from the item.
        night.scroll->levelState = LevelState::Dead;
        const std::int64_t coins = night.scene->currency;
        night.Take(kind);
        // Beyond the 2 s a lamp needs to light up, so an effect that merely started late would be
        // noticed as well.
        night.Wait(2.5);
        EXPECT_FALSE(night.fear->hasLight);
        EXPECT_FALSE(night.ShieldUp());
        EXPECT_FALSE(night.player->immortal);
        EXPECT_EQ(night.scene->currency, coins);
        EXPECT_EQ(night.scroll->levelState, LevelState::Dead);
    }
}
