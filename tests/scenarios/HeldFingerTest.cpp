#include <string>

#include <gtest/gtest.h>

#include "NightScene.h"
#include "Scenario.h"
#include "core/ItemManager.h"
#include "host/GameObject.h"
#include "run/Game_BGScroll.h"
#include "run/Game_Enemy_InnerFear.h"
#include "run/Game_ItemManager.h"
#include "run/Game_Player.h"
#include "run/Game_SceneController.h"

// A finger that goes down while the night is not listening (its intro, the way back from the
// bonus level, a revive's blink, the tutorial's walk back to the start) and stays down is
// taken as a press the moment the night listens again: the child walks and the fear drains,
// instead of the child standing under "Hold to walk" until the fear takes it.
namespace {

using nlohmann::json;

struct HeldNight : NightScene {
    explicit HeldNight(std::vector<std::string> setup = {}) : NightScene(std::move(setup)) {}

    json Controller() { return game.Dump()["controller"]; }
    void Wait(double seconds) { game.Run("wait " + std::to_string(seconds)); }
    // The child covers ground over half a second.
    bool Walks() {
        const glm::vec3 before = child->transform.Position();
        Wait(0.5);
        return glm::distance(before, child->transform.Position()) > 0.05f;
    }
    void ExpectWalkingWithoutFear(const char* moment) {
        SCOPED_TRACE(moment);
        EXPECT_TRUE(Walks());
        const json c = Controller();
        EXPECT_EQ(c["moving"], true);
        EXPECT_EQ(c["fearGrow"], false);
        EXPECT_EQ(c["fear"], 0.0);
    }
};

std::vector<std::string> AfterTheTutorial() {
    return {"setpref NOT_REAL_FIRST_TIME int 1"};
}

}  // namespace

TEST(HeldFinger, HeldThroughTheIntroTheChildWalksWhenTheNightBegins) {
    Scenario game("Game", {2026, 12, 22, 20, 0, 0}, NightScene::NormalNight({}));
    game.Run("wait 1\ninput finger down\nwait 2.5");
    const json c = game.Dump()["controller"];
    EXPECT_EQ(c["states"], "Game");
    EXPECT_EQ(c["moving"], true);
    EXPECT_GE(c["pathPoint"].get<int>(), 0) << "the path has started";
    EXPECT_EQ(c["fearGrow"], false);
    game.Run("input finger up\nframes 1");
    EXPECT_EQ(game.Dump()["controller"]["moving"], false);
}

TEST(HeldFinger, HeldOutOfTheBonusLevelTheChildWalksAndTheFearDrains) {
    HeldNight night;
    night.scroll->script_Player->immortal = true;
    night.game.Run("press\nframes 1");
    night.items->holdingItem = static_cast<int>(ItemType::Flower);
    night.items->ItemGet();
    night.Wait(27.2);  // flown, flickered, back in the night: the child blinks
    ASSERT_EQ(night.scroll->levelState, LevelState::Normal);
    night.ExpectWalkingWithoutFear("back in the night");
    night.Wait(2.5);  // the blink is over and the fear listens again
    ASSERT_TRUE(night.fear->IsSubscribed());
    night.ExpectWalkingWithoutFear("after the blink");
}

TEST(HeldFinger, HeldThroughAReviveTheChildWalksOnceTheBlinkEnds) {
    HeldNight night(AfterTheTutorial());
    night.Drop("Enemy");
    night.game.Run("frames 2\nads ready\nwait 6.1\ntap btn_WatchAds\ninput finger down\nframes 1");
    ASSERT_EQ(night.game.Dump()["ads"]["showing"], "Video rewardedVideo");
    night.game.Run("ads finish\nwait 1.1");
    ASSERT_EQ(night.Controller()["states"], "Game");
    night.Wait(3.1);  // the blink
    night.ExpectWalkingWithoutFear("after the revive");
}

// Sent back to the start the child walks on under the finger still held, and scores only while
// it walks.
TEST(HeldFinger, HeldThroughTheTutorialsSendingBackTheChildWalksOnFromTheStart) {
    HeldNight night({"setpref FIRST_TIME int 1"});
    const glm::vec3 start = night.child->transform.Position();
    night.game.Run("press\nwait 1");
    ASSERT_GT(glm::distance(start, night.child->transform.Position()), 0.5f);
    night.Drop("Enemy");
    night.game.Run("frames 2");
    EXPECT_LT(glm::distance(start, night.child->transform.Position()), 0.1f) << "sent back";
    const double score = night.Controller()["currentScore"];
    night.ExpectWalkingWithoutFear("from the start");
    EXPECT_GT(night.Controller()["currentScore"].get<double>(), score);
    night.game.Run("release\nframes 1");
    const double standing = night.Controller()["currentScore"];
    night.Wait(0.5);
    EXPECT_EQ(night.Controller()["currentScore"], standing);
}
