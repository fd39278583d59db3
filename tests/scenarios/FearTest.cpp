#include <gtest/gtest.h>

#include <vector>

#include "NightScene.h"
#include "Scenario.h"
#include "content/art/ArtCatalogue.h"
#include "core/GameManager.h"
#include "core/SoundManager_Own.h"
#include "host/GameObject.h"
#include "host/ScriptedPlatform.h"
#include "host/audio/AudioSource.h"
#include "host/render/SpriteRenderer.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "run/Game_BGScroll.h"
#include "run/Game_Enemy_InnerFear.h"
#include "run/Game_FearCue.h"
#include "run/Game_Player.h"
#include "run/Game_SceneController.h"

namespace {

// A night just past its intro, with a child nothing can hurt, so only the fear can end it.
struct Night {
    explicit Night(std::vector<std::string> setup = {})
        : game("Game", {2026, 12, 22, 20, 0, 0}, NightScene::NormalNight(setup)) {
        // The three pointers below are borrowed from the scene's Script object, so they are looked
        // up once the night is running and hold only while that scene stays loaded.
        game.Run("wait 3.2");
        host::GameObject* script = game.engine().FindWithTag("Script");
        fear = script->GetComponent<Game_Enemy_InnerFear>();
        scroll = script->GetComponent<Game_BGScroll>();
        scene = script->GetComponent<Game_SceneController>();
        game.engine().FindWithTag("Player")->GetComponent<Game_Player>()->immortal = true;
    }
    std::string LevelState() { return game.Dump()["controller"]["levelState"]; }
    // This is the platform's running total of vibrations, so a death counts as well as a
    // milestone. The reference cast throws if the platform is of another kind.
    std::size_t Ripples() {
        return dynamic_cast<host::ScriptedPlatform&>(game.engine().GetPlatform()).vibrations;
    }
    glm::vec2 Disc() {
        return fear->image_BlackMoon->GetComponent<host::RectTransform>()->anchoredPosition;
    }

    Scenario game;
    Game_Enemy_InnerFear* fear = nullptr;
    Game_BGScroll* scroll = nullptr;
    Game_SceneController* scene = nullptr;
};

}  // namespace

// The climb is a fixed-length change from wherever the fear stands, so the end comes one still
// second plus the story book's endurance after the release, at 0 as at 90.
TEST(Fear, LettingGoEndsTheNightOneSecondPlusTheEnduranceLaterFromAnyValue) {
    struct Case {
        const char* storyBookLevel;
        double endurance;
        double startFear;
    };
    for (const Case& c : {Case{"1", 3.0, 0.0}, Case{"1", 3.0, 90.0}, Case{"4", 6.0, 0.0}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.storyBookLevel << " from " << c.startFear);
        Night night(
            {std::string("setpref PREF_KEY_LOCAL_LEVEL_STORYBOOK int ") + c.storyBookLevel});
        night.game.Run("press\nframes 1\nrelease\nframes 1");
        if (c.startFear > 0) {
            // Brings the first climb to the wanted value: for 90 with an endurance of 3 s that is
            // 1 + 0.9 * 3 = 3.7 s after the release.
            night.game.Run("wait " + std::to_string(1.0 + c.startFear / 100.0 * c.endurance));
            EXPECT_NEAR(night.fear->fearMilestone, c.startFear, 1.0);
            // No frame runs between press and release, so the drain gets no time and the new climb
            // starts from the value already reached.
            night.game.Run("press\nrelease\nframes 1");
        }
        const float from = night.fear->fearMilestone;
        night.game.Run("wait 0.9");
        EXPECT_EQ(night.fear->fearMilestone, from) << "still for the first second";
        night.game.Run("wait " + std::to_string(c.endurance + 0.05));  // 1 s + D - 0.05 s
        EXPECT_EQ(night.LevelState(), "Normal");
        EXPECT_GT(night.fear->fearMilestone, 97.0);
        EXPECT_LT(night.Disc().x, 3.0f) << "the moon is all but covered";
        EXPECT_LT(night.fear->playerSprite->color.a, 0.03f) << "the child has all but faded";
        // Crosses the end from 0.05 s before it to 0.05 s after it: with an endurance of 3 s, from
        // 3.95 s to 4.05 s after the release.
        night.game.Run("wait 0.1");
        EXPECT_EQ(night.LevelState(), "Dead");
        EXPECT_EQ(night.game.Dump()["controller"]["states"], "Transition") << "the screen builds";
    }
}

TEST(Fear, APressDrainsAfterAStillSecondAndReArmsTheMilestonesForTheNextClimb) {
    Night night;
    // 2.8 s less the still second leaves 1.8 s of a 3 s climb, which gives 60: past 25 and 50,
    // short of 75.
    night.game.Run("press\nframes 1\nrelease\nwait 2.8");  // the fear is near 60
    EXPECT_EQ(night.Ripples(), 2u) << "25 and 50";
    EXPECT_EQ(night.fear->fearMilestones_List, (std::vector<int>{75, 90}));
    night.game.Run("press\nwait 0.9");
    // The press refills the list at once, while the fear itself has not yet begun to fall.
    EXPECT_EQ(night.fear->fearMilestones_List, night.fear->fearMilestones_Array);
    EXPECT_NEAR(night.fear->fearMilestone, 60.0, 1.0) << "the drain waits a still second";
    // The press has lasted 3.1 s when the finger lifts, enough to drain to 0. The half second
    // after it lies within the still second, so the new climb has not started.
    night.game.Run("wait 2.2\nrelease\nwait 0.5");
    EXPECT_NEAR(night.fear->fearMilestone, 0.0, 0.01) << "drained, then still again";
    EXPECT_NEAR(night.Disc().x, Game_Enemy_InnerFear::kMoonClear.x, 0.01f);
    EXPECT_NEAR(night.fear->playerSprite->color.a, 1.0f, 0.01f);
    // 3.8 s after the release the climb stands near 93: beyond the last milestone at 90 but before
    // the death at 4 s, whose vibration would spoil the count.
    night.game.Run("wait 3.3");
    EXPECT_EQ(night.Ripples(), 2u + 4u) << "the second climb rings every milestone again";
}

TEST(Fear, NoClimbWithLightWhileTrappedOrOutsideNormalPlay) {
    struct Case {
        const char* name;
        void (*arrange)(Night&);
    };
    const Case cases[] = {
        {"light", [](Night& n) { n.fear->hasLight = true; }},
        {"trapped", [](Night& n) { n.scene->trapped = true; }},
        {"bonus", [](Night& n) { n.scroll->levelState = LevelState::Bonus; }},
        {"transition", [](Night& n) { n.scroll->levelState = LevelState::Transition; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Night night;
        c.arrange(night);
        // Five seconds is longer than the 4 s a climb from 0 needs to kill, so a climb that
        // wrongly started would show in the fear, the ripples and the level state.
        night.game.Run("press\nframes 1\nrelease\nwait 5");
        EXPECT_EQ(night.fear->fearMilestone, 0.0f);
        EXPECT_FALSE(night.fear->fearGrow);
        EXPECT_EQ(night.Ripples(), 0u);
        EXPECT_NE(night.LevelState(), "Dead");
    }
}

// Stuck in mud, a press silences the ripples but leaves the fear where it is.
TEST(Fear, APressInMudStopsTheRipplesButDoesNotDrain) {
    Night night;
    night.game.Run("press\nframes 1\nrelease\nwait 2.5");
    const float before = night.fear->fearMilestone;
    // Set before the press, because the press is what must find the child stuck. The climb begun
    // by the earlier release is about halfway by now.
    night.scene->trapped = true;
    night.game.Run("press\nframes 1");
    EXPECT_FALSE(night.fear->fearGrow);
    night.game.Run("wait 1.2");
    EXPECT_GT(night.fear->fearMilestone, before) << "the climb goes on";
    // Counted about 3.7 s after the release, with some 0.3 s of climb left. The next second may
    // therefore include the death, whose single vibration is added to the expected total.
    const std::size_t ripples = night.Ripples();
    night.game.Run("wait 1");
    const std::size_t death = night.LevelState() == "Dead" ? 1 : 0;  // a death vibrates once
    EXPECT_EQ(night.Ripples(), ripples + death);
}

// The tutorial lets the fear climb only during its first lesson; a press drains at any time.
TEST(Fear, InTheTutorialOnlyTheFirstLessonLetsTheFearClimb) {
    Night night({"setpref FIRST_TIME int 1"});
    night.game.Run("press\nframes 1\nrelease\nwait 3");
    EXPECT_EQ(night.fear->fearMilestone, 0.0f);
    // Changing the flag starts nothing by itself here; the press and release that follow give the
    // fear a new release. Two seconds later, one of them still, it is near 33.
    GameManager::instance.Get()->tutorialMode1 = true;
    night.game.Run("press\nframes 1\nrelease\nwait 2");
    EXPECT_GT(night.fear->fearMilestone, 20.0f);
    // What a press does next belongs to the lesson (it stops the night again until the jar is
    // taken), so the drain is left to the normal nights' cases above.
}

TEST(Fear, AtNoFearTheMoonShowsWholeAndBrightBesideItsDisc) {
    Night night;
    host::GameObject* moon = night.game.engine().Find("eclipse")->FindDescendant("Moon");
    const host::Image* moonImage = moon->GetComponent<host::Image>();
    ASSERT_NE(moonImage->sprite, night.fear->image_BlackMoon->sprite)
        << "the disc is a picture of its own";
    const auto& pictures = ArtCatalogue::Library();
    // Reads the pixel in the middle of a picture stored row by row: a 100 by 60 picture gives
    // index 30 * 100 + 50 = 3050. Each pixel is one ARGB word, with red in bits 16 to 23 and alpha
    // in the top eight, so 0xFFE00000 gives 224 and 255.
    const auto Centre = [&](const std::string& name) {
        const host::Picture& p = *pictures.Get(name);
        const std::uint32_t argb =
            p.pixels[static_cast<std::size_t>(p.height / 2 * p.width + p.width / 2)];
        return glm::ivec2((argb >> 16) & 0xff, argb >> 24);  // red and alpha
    };
    EXPECT_GT(Centre(moonImage->sprite).x, 200) << "a bright full moon";
    EXPECT_LT(Centre(night.fear->image_BlackMoon->sprite).x, 20) << "a black disc";
    EXPECT_EQ(night.Disc(), Game_Enemy_InnerFear::kMoonClear) << "beside the moon at fear 0";
}

// On every night the climb shows around the child, with no choice made: the aura grows
// stronger and tighter, the heartbeat comes faster towards the end, and a press takes both
// away as the fear drains. The heartbeat is an effect, so the sound switch silences it.
TEST(Fear, TheClimbShowsAroundTheChildAndItsHeartbeatQuickensNearTheTop) {
    Night night;
    host::GameObject& aura = *night.game.engine().FindWithTag("Player")->FindDescendant("FearAura");
    const auto& picture = *aura.GetComponent<host::SpriteRenderer>();
    host::AudioSource& heart = *SoundManager_Own::instance->audio_Effect_Heartbeat;
    std::vector<float> beatsAt;
    heart.started.Subscribe([&] { beatsAt.push_back(night.fear->fearMilestone); });
    EXPECT_FALSE(aura.ActiveSelf()) << "calm";

    night.game.Run("press\nframes 1\nrelease\nwait 2");  // the fear near 33
    ASSERT_TRUE(aura.ActiveSelf());
    const float alpha = picture.color.a;
    const float width = picture.size.x;
    night.game.Run("wait 1.9");  // near 97
    EXPECT_GT(picture.color.a, alpha);
    EXPECT_LT(picture.size.x, width);
    EXPECT_FALSE(night.game.engine().Find("img_FearCue")) << "the ring is the strong form";
    ASSERT_GE(beatsAt.size(), 3u);
    EXPECT_GE(beatsAt.front(), Game_FearCue::kBeatFromFear);
    const float firstGap = beatsAt[1] - beatsAt[0];
    const float lastGap = beatsAt[beatsAt.size() - 1] - beatsAt[beatsAt.size() - 2];
    EXPECT_LT(lastGap, firstGap) << "closer together near the top";

    night.game.Run("press\nwait 3.1");
    EXPECT_FALSE(aura.ActiveSelf()) << "drained";
    EXPECT_FALSE(heart.mute);
    SoundManager_Own::instance->SetSFX(true);
    EXPECT_TRUE(heart.mute);
}
