#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "EveryScreen.h"
#include "NightScene.h"
#include "Scenario.h"
#include "core/SoundManager_Own.h"
#include "host/GameObject.h"
#include "host/audio/AudioSource.h"
#include "host/i18n/Localization.h"
#include "host/sdl/SdlRenderer.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"
#include "run/Game_Captions.h"

namespace {

// A quarter of the screen's size in each direction is enough to judge brightness, and keeps a
// few hundred drawn frames quick.
constexpr float kDrawScale = 0.25f;

double Linear(Uint32 channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The mean relative luminance of the frame drawn now, 0 (black) to 1 (white).
double Luminance(Scenario& game) {
    const SDL_Surface* frame = game.platform().DrawOffscreen(kDrawScale);
    if (!frame)
        return -1;
    double sum = 0;
    for (int y = 0; y < frame->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(frame->pixels) +
                                                          y * frame->pitch);
        for (int x = 0; x < frame->w; ++x) {
            const Uint32 p = row[x];
            sum += 0.2126 * Linear((p >> 16) & 0xFF) + 0.7152 * Linear((p >> 8) & 0xFF) +
                   0.0722 * Linear(p & 0xFF);
        }
    }
    return sum / (frame->w * frame->h);
}

const std::string kReturning = "setpref NOT_REAL_FIRST_TIME int 1";

nlohmann::json Choices(Scenario& game) {
    return game.Dump()["accessibility"];
}

// The mean brightness of every frame drawn while `count` frames run.
std::vector<double> BrightnessOfFrames(Scenario& game, int count) {
    std::vector<double> seen;
    for (int i = 0; i < count; ++i) {
        game.Run("frames 1");
        seen.push_back(Luminance(game));
    }
    return seen;
}

double LargestStep(const std::vector<double>& seen) {
    double largest = 0;
    for (std::size_t i = 1; i < seen.size(); ++i)
        largest = std::max(largest, std::abs(seen[i] - seen[i - 1]));
    return largest;
}

// Swings of at least a tenth of the whole range between turning points, as flash guidance
// counts them; returns the most that fall inside any one second (60 frames).
int MostSwingsInASecond(const std::vector<double>& seen) {
    constexpr double kSwing = 0.1;
    std::vector<std::size_t> swings;
    std::size_t turn = 0;
    int direction = 0;
    for (std::size_t i = 1; i < seen.size(); ++i) {
        const int now = seen[i] > seen[i - 1] ? 1 : (seen[i] < seen[i - 1] ? -1 : 0);
        if (now != 0 && now != direction) {
            if (std::abs(seen[i - 1] - seen[turn]) >= kSwing)
                swings.push_back(i - 1);
            turn = i - 1;
            direction = now;
        }
    }
    if (std::abs(seen.back() - seen[turn]) >= kSwing)
        swings.push_back(seen.size() - 1);
    int most = 0;
    for (std::size_t i = 0; i < swings.size(); ++i) {
        int inSecond = 0;
        for (std::size_t j = i; j < swings.size() && swings[j] < swings[i] + 60; ++j)
            ++inSecond;
        most = std::max(most, inSecond);
    }
    return most;
}

float MainPageX(Scenario& game) {
    return game.engine()
        .Find("object_MainMenu")
        ->GetComponent<host::RectTransform>()
        ->anchoredPosition.x;
}

}  // namespace

// The page's taps store each choice at once; a start that finds them in the store applies them
// before anything is drawn and shows them on the page.
TEST(Accessibility, EveryChoiceIsStoredWhenMadeAndAppliedWhenFoundInTheStore) {
    {
        Scenario game("MainMenu", {2026, 12, 22, 20, 0, 0}, {kReturning});
        game.Run("wait 1\ntap ClickSettings\nwait 1.5\ntap ClickAccess\nwait 1");
        EXPECT_EQ(game.Dump()["controller"]["pages"], "Settings_Access");
        for (const char* tap : {"ClickFewerFlashes", "ClickLessMotion", "ClickTextSize",
                                "ClickTextSize", "ClickFearCue", "ClickCaptions"})
            game.Run(std::string("tap ") + tap + "\nwait 0.2");
        const nlohmann::json prefs = game.Run("prefs").back()["prefs"];
        for (const char* key :
             {"ACCESS_FEWER_FLASHES", "ACCESS_LESS_MOTION", "ACCESS_FEAR_CUE", "ACCESS_CAPTIONS"})
            EXPECT_EQ(prefs[key]["int"], 1) << key;
        EXPECT_EQ(prefs["ACCESS_TEXT_SIZE"]["int"], 150);
        game.Run("back\nwait 1");
        EXPECT_EQ(game.Dump()["controller"]["pages"], "Settings_Home");
    }
    Scenario next("MainMenu", {2026, 12, 22, 20, 0, 0},
                  {kReturning, "setpref ACCESS_LESS_MOTION int 1",
                   "setpref ACCESS_TEXT_SIZE int 125", "setpref ACCESS_CAPTIONS int 1"});
    next.Run("frames 1");
    const nlohmann::json choices = Choices(next);
    EXPECT_EQ(choices["fewerFlashes"], false);
    EXPECT_EQ(choices["lessMotion"], true);
    EXPECT_EQ(choices["textSizePercent"], 125);
    EXPECT_EQ(choices["fearCue"], false);
    EXPECT_EQ(choices["captions"], true);
    EXPECT_TRUE(next.engine().accessibility.lessMotion);
    EXPECT_FLOAT_EQ(next.engine().accessibility.textScale, 1.25f);
    next.Run("wait 1\ntap ClickSettings\nwait 1.5\ntap ClickAccess\nwait 1");
    host::GameObject* panel = next.engine().Find("canvas_Access");
    ASSERT_NE(panel, nullptr);
    host::GameObject* value = panel->FindDescendant("Value");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetComponentInChildren<host::Text>()->text, "125%");
}

// The walk into the door fills the screen with its light: without the choice the frames jump
// in brightness; with it no frame is much brighter than the last and nothing flickers.
TEST(Accessibility, FewerFlashesKeepsTheDrawnNightLaunchSoft) {
    auto launch = [](bool fewer) {
        Scenario game(
            "MainMenu", {2026, 12, 22, 20, 0, 0},
            {kReturning, std::string("setpref ACCESS_FEWER_FLASHES int ") + (fewer ? "1" : "0")});
        game.Run("wait 1\ntap ClickPlay");
        return BrightnessOfFrames(game, 220);
    };
    const std::vector<double> plain = launch(false);
    const std::vector<double> soft = launch(true);
    EXPECT_GT(*std::max_element(plain.begin(), plain.end()), 0.6);
    EXPECT_GT(LargestStep(plain), 0.08);
    EXPECT_LT(*std::max_element(soft.begin(), soft.end()), 0.2);
    EXPECT_LE(LargestStep(soft), 0.05);
    EXPECT_LE(MostSwingsInASecond(soft), 3);
}

// The settings slide: held still, the page stands where it was and is where it goes in the
// same frame as when it slides.
TEST(Accessibility, LessMotionHoldsTheSlidesStillWithTheSameTiming) {
    auto slide = [](bool less) {
        Scenario game(
            "MainMenu", {2026, 12, 22, 20, 0, 0},
            {kReturning, std::string("setpref ACCESS_LESS_MOTION int ") + (less ? "1" : "0")});
        game.Run("wait 1\ntap ClickSettings");
        std::vector<float> xs;
        for (int frame = 0; frame < 60; ++frame) {
            game.Run("frames 1");
            xs.push_back(MainPageX(game));
        }
        return xs;
    };
    const std::vector<float> moving = slide(false);
    const std::vector<float> still = slide(true);
    const auto arrival = [](const std::vector<float>& xs) {
        return std::find(xs.begin(), xs.end(), -1300.0f) - xs.begin();
    };
    ASSERT_LT(arrival(moving), 60);
    EXPECT_EQ(arrival(still), arrival(moving));
    EXPECT_TRUE(
        std::any_of(moving.begin(), moving.end(), [](float x) { return x < 0 && x > -1300; }));
    for (float x : still)
        EXPECT_TRUE(x == 0.0f || x == -1300.0f) << x;
}

// One game at a time: the persistent objects of a second engine beside the first would find
// the first one's and step aside.
TEST(Accessibility, TheFearRingFillsWithTheFearAroundTheChild) {
    {
        NightScene night({"setpref ACCESS_FEAR_CUE int 1"});
        night.game.Run("press\nframes 2\nrelease\nwait 2");
        ASSERT_GT(night.fear->fearMilestone, 10.0f);
        host::GameObject* ring = night.game.engine().Find("img_FearCue");
        ASSERT_NE(ring, nullptr);
        auto* cue = ring->GetComponent<host::Image>();
        EXPECT_NEAR(cue->FillAmount(), night.fear->fearMilestone / 100.0f, 0.02f);
        const glm::vec2 centre = cue->GetComponent<host::RectTransform>()->ScreenCenter();
        const auto child = night.game.Dump()["controller"]["sight"]["child"];
        EXPECT_NEAR(centre.x, child["x"].get<float>(), 5.0f) << "centred on the child";
        // Walking the fear away, past whatever the night put on the way.
        night.player->SetImmortal(true);
        night.game.Run("press\nwait 3");
        EXPECT_LT(cue->FillAmount(), 0.05f);
    }
    NightScene without;
    without.game.Run("press\nframes 2\nrelease\nwait 2");
    EXPECT_FALSE(without.game.engine().Find("img_FearCue"));
}

// Every sound that carries meaning gets its words, and the two hazards that make no sound of
// their own are told when they come close.
TEST(Accessibility, CaptionsNameEachCueAboveTheChildForAMoment) {
    NightScene night({"setpref ACCESS_CAPTIONS int 1"});
    Game_Captions* captions = Game_Captions::Current();
    ASSERT_NE(captions, nullptr);
    SoundManager_Own& sounds = *SoundManager_Own::instance;
    const struct {
        host::AudioSource* slot;
        const char* caption;
    } sounded[] = {{sounds.audio_Effect_Fear.Get(), "caption_fear"},
                   {sounds.audio_Trap_Web.Get(), "caption_mud"},
                   {sounds.audio_Trap_Spike.Get(), "caption_spikes"},
                   {sounds.audio_Items_OilLamp.Get(), "caption_item"},
                   {sounds.audio_Items_Teddy.Get(), "caption_item"},
                   {sounds.audio_Items_JarOfStars.Get(), "caption_item"},
                   {sounds.audio_BG_BonusLevel.Get(), "caption_bonus"}};
    std::set<std::string> shownTexts;
    for (const auto& cue : sounded) {
        SCOPED_TRACE(cue.caption);
        cue.slot->PlayOneShot(cue.slot->clip);
        EXPECT_EQ(captions->Showing(), cue.caption);
        shownTexts.insert(
            night.game.engine().Find("text_Caption")->GetComponent<host::Text>()->text);
        cue.slot->Stop();
    }
    EXPECT_EQ(shownTexts.size(), 5u);  // each caption reads in words, none as its term
    EXPECT_EQ(shownTexts.count("Fear rises"), 1u);

    // Only the shadow dropped below comes near: the night's own, wherever it drew them, go.
    for (host::GameObject* shadow : night.game.engine().FindGameObjectsWithTag("Enemy"))
        shadow->SetActive(false);
    night.game.Run("wait 2");
    EXPECT_EQ(captions->Showing(), "");  // gone after a moment
    night.Drop("Enemy");
    night.game.Run("frames 10");
    EXPECT_EQ(captions->Showing(), "caption_shadow");
    captions->SayNear("caption_spikes", night.child->transform.Position() + glm::vec3(30, 0, 0));
    EXPECT_EQ(captions->Showing(), "caption_shadow");  // spikes far away say nothing
    captions->SayNear("caption_spikes", night.child->transform.Position());
    EXPECT_EQ(captions->Showing(), "caption_spikes");
}

TEST(Accessibility, WithoutCaptionsNothingIsSaid) {
    NightScene night;
    SoundManager_Own::instance->audio_Trap_Web->PlayOneShot(
        SoundManager_Own::instance->audio_Trap_Web->clip);
    EXPECT_EQ(Game_Captions::Current()->Showing(), "");
    EXPECT_FALSE(night.game.engine().Find("text_Caption"));
}

// The largest text in the longest of the three languages, on the menu's pages and dialogs and
// on the night's screens: every text fits its box (growing as far as it can).
TEST(Accessibility, AtTheLargestTextEveryTextOfEveryScreenFitsInGerman) {
    for (const ScreenVisit& s : EveryScreen()) {
        SCOPED_TRACE(s.screen);
        Scenario game(s.start, {2026, 12, 22, 20, 0, 0},
                      {kReturning, "setpref ACCESS_TEXT_SIZE int 150"});
        ASSERT_TRUE(host::Localization::Current().SetLanguage("de"));
        game.Run(s.script);
        EXPECT_EQ(game.OverflowingTexts(kDrawScale), std::vector<std::string>{});
    }
}
