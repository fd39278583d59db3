#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "NightScene.h"
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/RecordingAnalytics.h"
#include "host/GameObject.h"
#include "host/i18n/Localization.h"
#include "host/prefs/Prefs.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"
#include "run/Game_Player.h"
#include "run/Game_SceneController.h"
#include "run/Game_SendBackReason.h"

namespace {

constexpr const char* kCompletionEvent = "af_tutorial_completion";

std::vector<std::string> TutorialSetup(std::vector<std::string> lines = {}) {
    lines.insert(lines.begin(), "setpref FIRST_TIME int 1");
    return lines;
}

// A tutorial night played through the console from its first frame, with the analytics
// events recorded.
struct Tutorial {
    explicit Tutorial(std::vector<std::string> setup = {})
        : game("Game", {2026, 12, 22, 20, 0, 0}, TutorialSetup(std::move(setup))) {
        game.Run("frames 2");
        GameManager::instance.Get()->analytics = events;
    }

    nlohmann::json Controller() { return game.Dump()["controller"]; }
    std::string ActiveScene() { return game.Dump()["activeScene"]; }
    double TimeScale() { return game.Dump()["timeScale"]; }
    Game_SceneController& Scene() {
        return *game.engine().FindWithTag("Script")->GetComponent<Game_SceneController>();
    }
    glm::vec3 ChildAt() { return game.engine().FindWithTag("Player")->transform.Position(); }

    void Press() {
        if (!fingerDown_)
            game.Run("press");
        fingerDown_ = true;
    }
    void Release() {
        if (fingerDown_)
            game.Run("release");
        fingerDown_ = false;
    }
    // Holds until the child touches the jar of stars, the first thing on the tutorial's path.
    void WalkToTheJar() {
        Press();
        for (int frame = 0; frame < 600 && !Controller()["tutorialMode1"]; ++frame)
            game.Run("frames 1");
        ASSERT_TRUE(Controller()["tutorialMode1"]);
    }
    // Walks as a player who knows the way: letting go at the jar and the flower, holding
    // everywhere else. Nothing can hurt the child, so no hit sends it back to the start.
    void WalkToTheEnd() {
        for (int frame = 0; frame < 18000 && ActiveScene() == "Game"; ++frame) {
            if (host::GameObject* child = game.engine().FindWithTag("Player"))
                child->GetComponent<Game_Player>()->immortal = true;
            const nlohmann::json c = Controller();
            // A finger held across the bonus level walks only once pressed again.
            const bool stuck = fingerDown_ && c["levelState"] == "Normal" && !c["moving"];
            if (c["tutorialMode1"] || c["tutorialMode4"] || stuck) {
                Release();
            } else {
                Press();
            }
            const std::string shown = c["lessonText"].is_null() ? "" : c["lessonText"];
            if (!shown.empty() && (lessonsSeen.empty() || lessonsSeen.back() != shown))
                lessonsSeen.push_back(shown);
            game.Run("frames 1");
        }
        Release();
    }
    void SkipAndConfirm() { game.Run("tap button_SkipTutorial\nwait 0.5\ntap ClickYes\nwait 2.2"); }
    void Replay() {
        game.Run("setpref FIRST_TIME int 1");
        game.engine().Scenes().LoadScene("Game");
        game.Run("frames 2");
        fingerDown_ = false;
    }

    Scenario game;
    std::shared_ptr<RecordingAnalytics> events = std::make_shared<RecordingAnalytics>();
    std::vector<std::string> lessonsSeen;

  private:
    bool fingerDown_ = false;
};

void ExpectCompleted(Tutorial& t, std::int64_t coins) {
    EXPECT_EQ(t.ActiveScene(), "MainMenu");
    EXPECT_EQ(host::Prefs::GetInt(PrefKeys::FIRST_TIME, -1), 0);
    EXPECT_EQ(host::Prefs::GetInt(PrefKeys::NOT_REAL_FIRST_TIME, -1), 0);
    EXPECT_EQ(GameManager::instance.Get()->GetTotalCurrency(), coins);
    EXPECT_EQ(std::count(t.events->events.begin(), t.events->events.end(), kCompletionEvent), 1);
}

}  // namespace

// The first completion on the device starts the player with no star coins, whatever was
// stored or picked up on the way, and reports itself once; walking to the end and confirming
// the skip leave the same store behind.
TEST(Tutorial, TheFirstCompletionByWalkOrSkipStoresTheSameResultAndIsReportedOnce) {
    for (const bool walk : {true, false}) {
        SCOPED_TRACE(walk ? "walked to the end" : "skipped");
        Tutorial t({"setpref PREF_KEY_LOCAL_CURRENCY string 12"});
        t.WalkToTheJar();
        EXPECT_GT(t.Controller()["currency"].get<std::int64_t>(), 12) << "a coin on the way";
        if (walk) {
            t.WalkToTheEnd();
            ASSERT_GE(t.lessonsSeen.size(), 2u);
            EXPECT_EQ(t.lessonsSeen[t.lessonsSeen.size() - 2], "text_Tutorial_7");
            EXPECT_EQ(t.lessonsSeen.back(), "text_Tutorial_Welcome");
        } else {
            t.SkipAndConfirm();
        }
        ExpectCompleted(t, 0);
    }
}

// Replaying from the main menu and finishing again sends nothing and keeps the coins earned
// since; the coins of the replay are not added either.
TEST(Tutorial, AReplayKeepsTheStoredCoinsAndSendsNothing) {
    Tutorial t;
    t.SkipAndConfirm();
    GameManager::instance.Get()->SetTotalCurrency(37);
    t.Replay();
    t.WalkToTheJar();
    EXPECT_GT(t.Controller()["currency"].get<std::int64_t>(), 37);
    t.SkipAndConfirm();
    ExpectCompleted(t, 37);
}

// The dialog opens on the skip button or the back key and closes on "no" or the back key;
// the night stands still behind it and goes on from the same state.
TEST(Tutorial, TheSkipDialogFreezesTheNightAndNoResumesItWhereItWas) {
    struct Case {
        const char* open;
        const char* close;
    };
    for (const Case& c : {Case{"tap button_SkipTutorial", "tap ClickNo"}, Case{"back", "back"},
                          Case{"tap button_SkipTutorial", "back"}, Case{"back", "tap ClickNo"}}) {
        SCOPED_TRACE(testing::Message() << c.open << " / " << c.close);
        Tutorial t;
        t.game.Run("press\nwait 0.5\nrelease\nframes 1");
        const glm::vec3 child = t.ChildAt();
        const double score = t.Controller()["currentScore"];
        // A second back key while the dialog opens is ignored.
        t.game.Run(std::string(c.open) + "\nframes 3\nback\nwait 1");
        EXPECT_EQ(t.Controller()["states"], "Tutorial_Skip");
        EXPECT_TRUE(t.Controller()["skipDialogOpen"]);
        EXPECT_EQ(t.TimeScale(), 0.0);
        t.game.Run("press\nwait 1\nrelease");
        EXPECT_EQ(t.ChildAt(), child) << "presses do not walk behind the dialog";

        t.game.Run(std::string(c.close) + "\nwait 0.5");
        const nlohmann::json after = t.Controller();
        EXPECT_EQ(after["states"], "Tutorial");
        EXPECT_FALSE(after["skipDialogOpen"]);
        EXPECT_EQ(t.TimeScale(), 1.0);
        EXPECT_EQ(t.ChildAt(), child);
        EXPECT_EQ(after["currentScore"].get<double>(), score);
        t.game.Run("press\nwait 0.5\nrelease");
        EXPECT_NE(t.ChildAt(), child) << "the finger walks again";
        EXPECT_EQ(t.ActiveScene(), "Game");
        EXPECT_FALSE(host::Prefs::HasKey(PrefKeys::NOT_REAL_FIRST_TIME));
    }
}

// Lesson 1 freezes the night at the jar and again on every press; a release lets it run, so
// the jar is taken by standing still, and then presses walk on as usual.
TEST(Tutorial, TheJarLessonRefreezesOnEveryPressUntilTheJarIsTaken) {
    Tutorial t;
    t.WalkToTheJar();
    t.game.Run("frames 1");
    EXPECT_EQ(t.TimeScale(), 0.0);
    EXPECT_EQ(t.Controller()["lessonText"], "text_Tutorial_1");
    for (int round = 0; round < 2; ++round) {
        t.Release();
        t.game.Run("wait 0.5");
        EXPECT_EQ(t.TimeScale(), 1.0);
        t.Press();
        t.game.Run("frames 1");
        EXPECT_EQ(t.TimeScale(), 0.0);
        EXPECT_TRUE(t.Controller()["tutorialMode1"]) << "the ring does not fill while pressed";
    }
    t.Release();
    t.game.Run("wait 2.2");
    const nlohmann::json taken = t.Controller();
    EXPECT_FALSE(taken["tutorialMode1"]);
    EXPECT_EQ(taken["fear"], 0.0);
    EXPECT_EQ(taken["lessonText"], "text_Tutorial_2");
    t.Press();
    t.game.Run("frames 2");
    EXPECT_EQ(t.TimeScale(), 1.0);
    t.Release();
    t.game.Run("wait 3.5");
    EXPECT_TRUE(t.Controller()["lessonText"].is_null()) << "lesson 2 leaves 3.5 s after it began";
}

// The marker stops the night for 1.5 s without hearing presses; its text leaves 1 s after the
// night goes on.
TEST(Tutorial, TheMarkerLessonFreezesForOneAndAHalfSecondsAndItsTextLeavesASecondLater) {
    NightScene night(TutorialSetup());
    night.Drop("Tutorial");
    for (int frame = 0; frame < 10 && !GameManager::instance.Get()->tutorialMode3; ++frame)
        night.game.Run("frames 1");
    ASSERT_TRUE(GameManager::instance.Get()->tutorialMode3);
    host::Text& text = *night.scene->text_Tutorial_3;
    int frozenFrames = 0;
    while (night.game.Dump()["timeScale"] == 0.0 && frozenFrames < 200) {
        if (frozenFrames == 45)
            night.game.Run("press");
        night.game.Run("frames 1");
        ++frozenFrames;
    }
    EXPECT_NEAR(frozenFrames, 90, 2);
    EXPECT_FALSE(GameManager::instance.Get()->tutorialMode3);
    EXPECT_FALSE(night.scene->moving) << "the press during the freeze was not heard";
    EXPECT_EQ(text.color.a, 1.0f);
    night.game.Run("wait 0.95");
    EXPECT_EQ(text.color.a, 1.0f);
    night.game.Run("wait 0.6");
    EXPECT_EQ(text.color.a, 0.0f);
}

// A hit that sends the child back says over its head what hit it, in the player's language,
// for a few seconds of real time; the skip dialog opened meanwhile does not keep it there.
TEST(Tutorial, ASendBackSaysWhatHitTheChildInThePlayersLanguage) {
    NightScene night(TutorialSetup());
    const glm::vec3 start = night.scroll->tutorialRestartPosition;
    std::set<std::string> texts;
    for (const char* language : {"en", "es", "de"}) {
        ASSERT_TRUE(host::Localization::Current().SetLanguage(language));
        for (const auto& [tag, term] : {std::pair{"Enemy", "tutorial_sendback_shadow"},
                                        std::pair{"Traps - Spike", "tutorial_sendback_spikes"}}) {
            SCOPED_TRACE(testing::Message() << language << " " << tag);
            night.child->transform.localPosition = start + glm::vec3(0.0f, 2.0f, 0.0f);
            host::GameObject& hazard = night.Drop(tag);
            night.game.Run("wait 0.5");
            ASSERT_LT(glm::distance(night.child->transform.localPosition, start), 0.01f);
            EXPECT_EQ(night.game.Dump()["controller"]["sendBackReason"], term);
            const host::Text& words = *night.scene->sendBackReason->text_Reason;
            EXPECT_EQ(words.color.a, 1.0f);
            EXPECT_NE(words.text, term) << "words, not the term";
            texts.insert(words.text);
            const auto sight = night.game.Dump()["controller"]["sight"]["child"];
            const glm::vec2 card = words.GetComponent<host::RectTransform>()->ScreenCenter();
            EXPECT_NEAR(card.y, sight["y"].get<float>() - 200.0f, 120.0f) << "above its head";
            night.game.engine().Destroy(hazard);
            night.game.Run("frames 1");
        }
    }
    EXPECT_EQ(texts.size(), 6u);
    host::Localization::Current().SetLanguage("en");
    night.game.Run("tap button_SkipTutorial\nwait 3");
    EXPECT_TRUE(night.game.Dump()["controller"]["sendBackReason"].is_null());
}
