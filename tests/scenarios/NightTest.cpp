/*
 * Plays nights through console scripts and checks the state they leave behind, read from the JSON
 * dump, the stored prefs, the list of pressable buttons or the live objects. Many tests share a
 * fixture that has already waited out the intro with a child that cannot be stopped; the others
 * build their own scenario because they need a different store, a different moment or a coin on
 * the child. What a dump returns is a snapshot, so each test runs its script first and asks again
 * after every further step.
 */
#include <set>

#include <gtest/gtest.h>

#include "NightScene.h"
#include "Scenario.h"
#include "content/art/ArtCatalogue.h"
#include "core/GameManager.h"
#include "host/GameObject.h"
#include "host/Scene.h"
#include "host/anim/Animator.h"
#include "host/render/SpriteRenderer.h"
#include "host/ui/CanvasScaler.h"
#include "host/ui/Text.h"
#include "run/Game_BGScroll.h"
#include "run/Game_Player.h"
#include "run/Game_PlayerScreen.h"
#include "run/Game_SceneController.h"
#include "run/Game_StarCoin.h"
#include "run/RunTypes.h"

namespace {
// Returns a copy taken at the moment of the call. A value kept from before a Run does not follow
// the game, which is why the tests call this again after each script.
nlohmann::json Controller(Scenario& game) {
    return game.Dump()["controller"];
}

// These scenarios are about walking, not about what the rooms hold: nothing stops the child.
void Untouchable(Scenario& game) {
    // Reaches the player through the Script object, so the scene has to be up already; both
    // callers run one frame before calling this.
    game.engine().FindWithTag("Script")->GetComponent<Game_BGScroll>()->script_Player->immortal =
        true;
}

// A fresh night, just past its three-second intro.
struct NightFixture : ::testing::Test {
    Scenario game{"Game", {2026, 12, 22, 20, 0, 0}, NightScene::NormalNight({})};
    void SetUp() override {
        // The order matters: one frame brings the scene up, then the child is made immortal, and
        // only then does the intro run out. Test bodies therefore start about 0.2 seconds into
        // play.
        game.Run("frames 1");
        Untouchable(game);
        game.Run("wait 3.2");
    }
};
}  // namespace

TEST(NightIntro, PressesAndTheBackKeyDoNothingUntilTheIntroEnds) {
    Scenario game("Game", {2026, 12, 22, 20, 0, 0}, NightScene::NormalNight({}));
    // The waits add up to 1 + 0.5 + 0.5 = 2 seconds, still inside the three-second intro. The
    // press is released before the intro ends, so no held finger carries over into play.
    game.Run("wait 1\npress\nwait 0.5\nback\nfocus lost\nwait 0.5\nrelease\nframes 1");
    nlohmann::json c = Controller(game);
    EXPECT_EQ(c["states"], "Transition");
    EXPECT_EQ(c["pathPoint"], -1);
    EXPECT_EQ(c["currentScore"], 0.0);
    // Takes the total to just over 3.5 seconds, past the intro. An ignored back key or focus loss
    // must not surface now as a late pause, hence the checks on the menu and the time scale.
    game.Run("wait 1.5");
    c = Controller(game);
    EXPECT_EQ(c["states"], "Game");
    EXPECT_EQ(c["menuopened"], false);
    EXPECT_EQ(game.Dump()["timeScale"], 1.0);
}

TEST_F(NightFixture, HoldingWalksAndScoresThreeAPointASecondAndStandingStillAddsNothing) {
    game.Run("press\nwait 5");
    nlohmann::json c = Controller(game);
    EXPECT_EQ(c["moving"], true);
    EXPECT_GE(c["pathPoint"].get<int>(), 1) << "the path has started and passed point 0";
    // 5 seconds at 3 points a second is 15. One frame of 1/60 second is worth 0.05 points, so the
    // tolerance of 0.06 forgives a single frame of difference but not two.
    EXPECT_NEAR(c["currentScore"].get<double>(), 15.0, 0.06);
    game.Run("release\nwait 2");
    c = Controller(game);
    EXPECT_EQ(c["moving"], false);
    EXPECT_NEAR(c["currentScore"].get<double>(), 15.0, 0.06);
}

TEST_F(NightFixture, TheBackKeyPausesAndResumesAndNothingRunsWhilePaused) {
    game.Run("press\nwait 1\nback\nframes 2");
    nlohmann::json dump = game.Dump();
    EXPECT_EQ(dump["controller"]["states"], "Pause_Main");
    EXPECT_EQ(dump["controller"]["moving"], false);
    EXPECT_EQ(dump["timeScale"], 0.0);
    const double score = dump["controller"]["currentScore"];
    // The finger from before the pause is lifted first, so that the press that follows is a new
    // one made while paused.
    game.Run("release\npress\nwait 2");
    EXPECT_EQ(Controller(game)["currentScore"], score) << "no walking and no score while paused";
    game.Run("release\nback\nframes 1");
    dump = game.Dump();
    EXPECT_EQ(dump["controller"]["states"], "Game");
    EXPECT_EQ(dump["timeScale"], 1.0);
    EXPECT_EQ(dump["controller"]["moving"], false) << "the next press walks, not the resume";
}

TEST_F(NightFixture, LosingFocusWhileWalkingPausesAndRegainingItDoesNot) {
    // Focus comes back before the state is read, so a game that resumed on regaining it would show
    // "Game" here.
    game.Run("press\nwait 1\nfocus lost\nframes 2\nfocus gained\nframes 2");
    EXPECT_EQ(Controller(game)["states"], "Pause_Main");
}

TEST_F(NightFixture, PauseMenuSwitchesAreStoredAtOnceEachUnderItsOwnKey) {
    game.Run("tap button_Pause\nwait 0.2\ntap ClickBGM\nwait 0.2");
    nlohmann::json prefs = game.Run("prefs").back()["prefs"];
    EXPECT_EQ(prefs["AUDIO_BGM_MUTED"]["int"], 1);
    EXPECT_FALSE(prefs.contains("AUDIO_SFX_MUTED")) << "one switch stores one key";
    game.Run("tap ClickSFX\nwait 0.2\ntap ClickVibration\nwait 0.2");
    prefs = game.Run("prefs").back()["prefs"];
    EXPECT_EQ(prefs["AUDIO_BGM_MUTED"]["int"], 1);
    EXPECT_EQ(prefs["AUDIO_SFX_MUTED"]["int"], 1);
    // This switch stores the opposite way round from the two above: one tap leaves 0 here, but 1
    // under the muted keys.
    EXPECT_EQ(prefs["VIBRATION_STATUS"]["int"], 0);
}

// Leaving a night from the pause menu records nothing of it: its coins are lost.
TEST(NightQuit, QuittingFromThePauseMenuLeavesForTheMainMenuAndDropsTheCoinsPickedUp) {
    NightScene night(
        {"setpref NOT_REAL_FIRST_TIME int 0", "setpref PREF_KEY_LOCAL_CURRENCY string 40"});
    night.player->immortal = true;
    // Drop returns the outer object, so the coin component sits there while the tagged volume with
    // the collider is its child.
    night.Drop(RunTags::kStarCoin).AddComponent<Game_StarCoin>();
    night.game.Run("wait 0.5");
    // 40 stored plus 1 coin. Without this step the final check for "40" would also pass if the
    // coin had never been touched.
    ASSERT_EQ(night.game.Dump()["controller"]["currency"], 41) << "the coin was picked up";
    night.game.Run("tap button_Pause\nwait 0.2\ntap QuitGame\nwait 0.6\ntap YesQuit\nwait 1.5");
    EXPECT_EQ(night.game.Dump()["activeScene"], "MainMenu");
    const nlohmann::json prefs = night.game.Run("prefs").back()["prefs"];
    EXPECT_EQ(prefs["PREF_KEY_LOCAL_CURRENCY"]["string"], "40");
}

TEST(NightEnd, TheEndOfTheNightRaisesTheNightAndLoadsUpgradeOrTheNextNight) {
    struct Case {
        const char* upgradeLevel;
        const char* nextScene;
    };
    // The stored level decides the scene after the night: 1 leads to Upgrade, 5 goes straight into
    // another night.
    for (const Case& c : {Case{"1", "Upgrade"}, Case{"5", "Game"}}) {
        Scenario game("Game", {2026, 12, 22, 20, 0, 0}, NightScene::NormalNight({}));
        game.Run("frames 1");
        Untouchable(game);
        game.Run(std::string("setpref \"Upgrade Level\" int ") + c.upgradeLevel +
                 "\nwait 3.2\npress\nwait 60");
        const nlohmann::json dump = game.Dump();
        EXPECT_EQ(dump["activeScene"], c.nextScene) << c.upgradeLevel;
        // For the second case the scene name alone proves little, since the night began in "Game"
        // too; the raised level shows that it really ended.
        EXPECT_EQ(dump["profile"]["level"], 2);
        EXPECT_GT(dump["profile"]["currentscore"].get<int>(), 0)
            << "the next night starts from this score";
    }
}

TEST_F(NightFixture, TheMemoriesPageOverThePauseMenuReturnsToItWhenClosed) {
    game.Run("back\nwait 0.2\ntap ClickMemory\nwait 0.5");
    nlohmann::json dump = game.Dump();
    EXPECT_EQ(dump["activeScene"], "Memories");
    EXPECT_EQ(dump["controller"]["scene"], "Game") << "the page knows the night lies below";
    game.Run("wait 1\ntap ClickBack\nwait 0.6");
    dump = game.Dump();
    EXPECT_EQ(dump["activeScene"], "Game");
    EXPECT_EQ(dump["controller"]["states"], "Pause_Main");
    game.Run("back\nframes 1");
    EXPECT_EQ(Controller(game)["states"], "Game") << "the pause menu answers the back key again";
}

TEST(NightSkin, TheStoredSkinIsWornAndEverySkinHasItsPictureAndWalk) {
    Scenario game("Game", {2026, 12, 22, 20, 0, 0}, {"setpref SKIN_CURRENT_ID int 3"});
    game.Run("frames 2");
    const GameManager& profile = *GameManager::instance;
    // Equal sizes let the loop below use one index for both lists.
    ASSERT_EQ(profile.skin_Sprite.size(), profile.skin_Animation.size());
    for (std::size_t id = 0; id < profile.skin_Sprite.size(); ++id) {
        EXPECT_NE(ArtCatalogue::Library().Get(profile.skin_Sprite[id]), nullptr) << id;
        ASSERT_NE(profile.skin_Animation[id], nullptr) << id;
    }
    const host::GameObject* child = game.engine().FindWithTag("Player");
    const auto* animator = child->GetComponentInChildren<host::Animator>();
    ASSERT_NE(animator->controller, nullptr);
    // The stored id was 3, so the child's animator must carry the fourth entry of the list; the
    // two are compared by name.
    EXPECT_EQ(animator->controller->name, profile.skin_Animation[3]->name);
    EXPECT_TRUE(child->GetComponentInChildren<host::SpriteRenderer>()->flipX)
        << "every skin but 0 is mirrored";
}

TEST(NightLayout, TheControllerFitsEveryCanvasOfTheNight) {
    Scenario game("Game");
    game.Run("frames 1");
    const auto* scene = game.engine().FindWithTag("Script")->GetComponent<Game_SceneController>();
    std::vector<host::CanvasScaler*> scalers;
    for (const auto& root : game.engine().Scenes().GetSceneByName("Game")->Roots())
        root->GetComponentsInChildren(scalers, true);
    // With no scalers found, the comparison below could pass as 0 against 0.
    ASSERT_FALSE(scalers.empty());
    EXPECT_EQ(scene->canvasScalers.size(), scalers.size());
}

TEST_F(NightFixture, ButtonsListsWhatAPressWouldHitNowByTheNameTapTakes) {
    // Asks the console afresh on every call, so each set of names reflects the menus open at that
    // moment. The position checks run along with it for every listed button.
    const auto Names = [&] {
        std::set<std::string> names;
        const nlohmann::json listed = game.Run("buttons").back()["buttons"];
        for (const auto& b : listed) {
            names.insert(b["name"].get<std::string>());
            EXPECT_GE(b["x"].get<double>(), 0.0);
            EXPECT_LE(b["y"].get<double>(), 1920.0);
        }
        return names;
    };
    std::set<std::string> names = Names();
    EXPECT_TRUE(names.count("button_Pause"));
    EXPECT_FALSE(names.count("QuitGame")) << "the pause menu is closed";
    game.Run("tap button_Pause\nwait 0.3");
    names = Names();
    EXPECT_TRUE(names.count("QuitGame"));
    EXPECT_FALSE(names.count("button_Pause")) << "covered by the pause menu";
    game.Run("tap QuitGame\nwait 0.6");
    EXPECT_TRUE(Names().count("YesQuit"));
}

// The back key closes what the pause menu opened, one step at a time.
TEST_F(NightFixture, TheBackKeyStepsBackFromTheHintPageAndTheQuitDialogToThePauseMenu) {
    struct Case {
        const char* opener;
        const char* opened;
    };
    // Both cases run in the same night, so each round has to end back in "Game" for the next tap
    // on button_Pause to find its button.
    for (const Case& c : {Case{"ClickHint", "Pause_Hint"}, Case{"QuitGame", "Quit"}}) {
        SCOPED_TRACE(c.opener);
        game.Run("tap button_Pause\nwait 0.3\ntap " + std::string(c.opener) + "\nwait 0.6");
        ASSERT_EQ(Controller(game)["states"], c.opened);
        game.Run("back\nwait 0.6");
        EXPECT_EQ(Controller(game)["states"], "Pause_Main");
        EXPECT_EQ(game.Dump()["activeScene"], "Game");
        game.Run("back\nwait 0.3");
        // An assertion that stops the test, because the next round could not start from any other
        // state.
        ASSERT_EQ(Controller(game)["states"], "Game");
    }
}
