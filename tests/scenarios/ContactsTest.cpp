/*
 * Drops tagged objects on the child during a night and checks what the contact does to the level
 * state, coins, held item, fear and tutorial. Each case starts a fresh Night, sets fields on its
 * components where needed, drops an object and lets game time pass through script commands.
 * Results are then read from the components or from the game's JSON dump. Fields are set before
 * time runs, so that the contact already meets them.
 */
#include <gtest/gtest.h>

#include "NightScene.h"
#include "core/GameManager.h"
#include "host/Collider.h"
#include "host/GameObject.h"
#include "host/render/SpriteRenderer.h"
#include "host/ui/Image.h"
#include "run/Game_BGScroll.h"
#include "run/Game_Enemy_InnerFear.h"
#include "run/Game_ItemManager.h"
#include "run/Game_Player.h"
#include "run/Game_PlayerScreen.h"
#include "run/Game_SceneController.h"
#include "run/Game_StarCoin.h"

namespace {

// The night of these tests: what is dropped on the child shows a star coin unless told.
struct Night : NightScene {
    using NightScene::NightScene;
    // Hides the base class's method of the same name just to give the picture a default.
    host::GameObject& Drop(const std::string& tag, const std::string& picture = "star_coin") {
        return NightScene::Drop(tag, picture);
    }
    // Takes a new dump on each call, so the answer is the state at that moment.
    std::string LevelState() { return game.Dump()["controller"]["levelState"]; }
    std::int64_t Coins() { return game.Dump()["controller"]["currency"]; }
};

}  // namespace

TEST(Contacts, EnemiesAndSpikesEndTheNightAndMudHoldsTheChildUnlessImmortal) {
    struct Case {
        const char* tag;
        bool immortal;
        const char* levelState;
        bool trapped;
    };
    // Enemies and spikes end the night, while mud leaves the level state at Normal and sets
    // trapped instead. Being immortal cancels all three effects.
    const Case cases[] = {
        {"Enemy", false, "Dead", false},          {"Traps - Spike", false, "Dead", false},
        {"Traps - Mud", false, "Normal", true},   {"Enemy", true, "Normal", false},
        {"Traps - Spike", true, "Normal", false}, {"Traps - Mud", true, "Normal", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << (c.immortal ? " immortal" : ""));
        // A night that ended as Dead would spoil the following case, so each case gets its own.
        Night night;
        night.player->immortal = c.immortal;
        night.Drop(c.tag);
        night.game.Run("wait 2");
        EXPECT_EQ(night.LevelState(), c.levelState);
        EXPECT_EQ(night.scene->trapped, c.trapped);
        // Mud without light starts the climb at once; nothing else here moves the fear.
        EXPECT_EQ(night.fear->fearMilestone > 0.0f, c.trapped);
    }
}

TEST(Contacts, MudUnderABurningLampHoldsTheChildButLeavesTheFearAlone) {
    Night night;
    night.fear->hasLight = true;
    night.Drop("Traps - Mud");
    // Longer than the two seconds in which unlit mud already raises the fear, so a value still at
    // zero is down to the light.
    night.game.Run("wait 3");
    EXPECT_TRUE(night.scene->trapped);
    EXPECT_EQ(night.fear->fearMilestone, 0.0f);
}

// Every coin counts; only in normal play and in the bonus level does it float off as well.
TEST(Contacts, StarCoinsCountInEveryStateButAnimateOnlyInNormalAndBonusPlay) {
    struct Case {
        LevelState state;
        bool immortal;
        bool animates;
    };
    for (const Case& c :
         {Case{LevelState::Normal, false, true}, Case{LevelState::Normal, true, true},
          Case{LevelState::Transition, false, false}, Case{LevelState::Bonus, false, true}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.state) << c.immortal);
        Night night;
        night.player->immortal = c.immortal;
        night.scroll->levelState = c.state;
        // Coins are compared with this earlier count, so the test does not depend on what the
        // night starts with.
        const std::int64_t before = night.Coins();
        host::GameObject& coin = night.Drop(RunTags::kStarCoin);
        coin.AddComponent<Game_StarCoin>();
        night.game.Run("wait 0.5");
        EXPECT_EQ(night.Coins(), before + 1);
        // The coin fades as it floats off, so an alpha below 1 half a second in is the sign that
        // it animates.
        EXPECT_EQ(coin.GetComponent<host::SpriteRenderer>()->color.a < 1.0f, c.animates);
    }
}

TEST(Contacts, SteppingOffAnItemRewindsTheBarAndShowsTheItemAgain) {
    Night night;
    host::GameObject& lamp = night.Drop("Items - OilLamp", "oil_lamp");
    auto* picture = lamp.GetComponent<host::SpriteRenderer>();
    // Taking an item needs two seconds, so one second fills half the bar; the tolerance allows for
    // whole frames.
    night.game.Run("wait 1");
    EXPECT_TRUE(night.player->cangetitem);
    EXPECT_EQ(night.items->holdingItem, static_cast<int>(ItemType::OilLamp));
    EXPECT_EQ(night.player->holdingIcon->sprite, "oil_lamp");
    EXPECT_EQ(night.player->holdingIcon->color.a, 1.0f);
    EXPECT_FALSE(picture->IsEnabled()) << "the icon over the child stands for the item";
    EXPECT_NEAR(night.screen->img_ProgressBar->FillAmount(), 0.5f, 0.03f);

    // Moves the lamp away instead of the child, which ends the contact just the same.
    lamp.transform.SetPosition(lamp.transform.Position() + glm::vec3(5.0f, 0.0f, 0.0f));
    night.game.Run("frames 2");
    EXPECT_FALSE(night.player->cangetitem);
    EXPECT_EQ(night.screen->img_ProgressBar->FillAmount(), 0.0f);
    EXPECT_EQ(night.player->holdingIcon->color.a, 0.0f);
    EXPECT_TRUE(picture->IsEnabled());
    // Two more seconds would complete a pick-up, so a bar that was still running unseen would show
    // here.
    night.game.Run("wait 2");
    EXPECT_EQ(night.screen->img_ProgressBar->FillAmount(), 0.0f) << "the bar stays rewound";
}

TEST(Contacts, StandingOverAnItemForTwoSecondsTakesItAndItsVolumeGoes) {
    Night night;
    host::GameObject& jar = night.Drop("Items - StarJar", "jar_of_stars");
    // Looked up before time runs, since the checks afterwards are about this child being switched
    // off.
    host::GameObject* volume = jar.FindDescendant("Volume");
    // Just past the two seconds that a pick-up takes.
    night.game.Run("wait 2.1");
    EXPECT_FALSE(night.player->cangetitem);
    EXPECT_FALSE(volume->ActiveSelf());
    EXPECT_FALSE(jar.GetComponent<host::SpriteRenderer>()->IsEnabled());
    EXPECT_EQ(night.player->holdingIcon->color.a, 0.0f);
}

// In the tutorial a hit sends the child back to the start of the room and the lesson goes on.
TEST(Contacts, HitsInTheTutorialNeverEndTheRunAndSendTheChildBackToTheStart) {
    for (const char* tag : {"Enemy", "Traps - Spike"}) {
        SCOPED_TRACE(tag);
        Night night({"setpref FIRST_TIME int 1"});
        const glm::vec3 start = night.scroll->tutorialRestartPosition;
        // Places the child two units above the start, so that ending up there proves it was sent
        // back.
        night.child->transform.localPosition = start + glm::vec3(0.0f, 2.0f, 0.0f);
        night.Drop(tag);
        night.game.Run("wait 2");
        EXPECT_EQ(night.LevelState(), "Normal");
        EXPECT_EQ(night.game.Dump()["controller"]["states"], "Tutorial");
        EXPECT_LT(glm::distance(night.child->transform.localPosition, start), 0.01f);
    }
}

TEST(Contacts, ATutorialMarkerFiresOnceAndOnlyInTheTutorial) {
    for (const char* firstTime : {"1", "0"}) {
        SCOPED_TRACE(firstTime);
        Night night({std::string("setpref FIRST_TIME int ") + firstTime});
        host::GameObject& marker = night.Drop("Tutorial");
        night.game.Run("frames 2");
        const bool tutorial = std::string(firstTime) == "1";
        EXPECT_EQ(GameManager::instance.Get()->tutorialMode3, tutorial);
        // A fired marker switches its collider off and so cannot fire again. Outside the tutorial
        // the collider stays on because nothing fired.
        EXPECT_EQ(marker.FindDescendant("Volume")->GetComponent<host::Collider>()->IsEnabled(),
                  !tutorial);
    }
}
