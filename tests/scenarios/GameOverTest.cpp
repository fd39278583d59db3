/*
 * Plays nights to the child's death and checks what follows: the stored score, the offer of a
 * revive or stars, the advertisements, the scene that comes next and the shared picture. Most
 * tests send console lines to a scripted night and read back a JSON dump, the event list and the
 * stored preferences; the sharing test runs on a platform that draws. The order of the steps
 * matters: a death, about 6 s of game time, a first EndGame press that refuses the revive, then a
 * second that ends the series. Another test follows the play-time event into its file.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "NightScene.h"
#include "content/GameSetup.h"
#include "content/art/ArtCatalogue.h"
#include "core/GameManager.h"
#include "host/Clock.h"
#include "host/Console.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/ScriptedPlatform.h"
#include "host/sdl/OffscreenPlatform.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "run/Game_BGScroll.h"
#include "run/Game_Enemy_InnerFear.h"
#include "run/Game_SceneController.h"

namespace {

using nlohmann::json;

// A night whose child can be killed at once, with the game-over screen's view at hand.
struct GameOverNight : NightScene {
    // The setup is completed before the base is built, because the base starts the game with it.
    // AfterTheTutorial is static for that reason: it runs while no part of this object exists yet.
    explicit GameOverNight(std::vector<std::string> setup = {})
        : NightScene(AfterTheTutorial(std::move(setup))) {}
    // A player who has had the tutorial: nights are normal ones, the main menu stays.
    static std::vector<std::string> AfterTheTutorial(std::vector<std::string> setup) {
        // The two lines go in front, so the test's own setup lines follow them in their given
        // order.
        setup.insert(setup.begin(),
                     {"setpref FIRST_TIME int 0", "setpref NOT_REAL_FIRST_TIME int 1"});
        return setup;
    }

    // Takes a new dump per call. A copy kept by a test is a snapshot and does not follow later
    // console lines.
    json Controller() { return game.Dump()["controller"]; }
    json Ads() { return game.Dump()["ads"]; }
    // The conversion to a string throws if the dump holds none, so a missing offer ends the test
    // with an exception and is not taken for an empty text.
    std::string Offer() { return Controller()["offer"]; }
    // An enemy on the child: the death is immediate.
    void Die() {
        // Two frames follow, so that the touch is noticed and the death handled before the test
        // looks.
        Drop("Enemy");
        game.Run("frames 2");
    }
    // The screen's buttons work about 6 s after the death.
    void DieAndWaitForScreen() {
        Die();
        // Just past the moment the buttons start to work: the first-death test still sees
        // Transition after 5.8 s and GameOver 0.3 s later.
        game.Run("wait 6.1");
    }
    // The first press turns the revive down; the offer line has changed a second later.
    void RefuseRevive() { game.Run("tap EndGame\nwait 1.1"); }
    // Ends the series only when no revive is on offer any more. With one still open, this press
    // would just turn it down, so RefuseRevive comes first after a first death.
    void EndSeries() { game.Run("tap EndGame\nwait 1.2"); }
    // The next night of the series, as a survived night or the main menu's play button loads it.
    void NextNight() {
        game.engine().Scenes().LoadScene("Game");
        game.Run("wait 3.2");
        // The load replaces the night's objects, so the pointers to the old ones must not be used
        // again. Only scene and child are looked up anew; the base's other pointers, such as items
        // and screen, keep their old values.
        scene = game.engine().FindWithTag("Script")->GetComponent<Game_SceneController>();
        child = game.engine().FindWithTag("Player");
    }
    json Events() { return game.Run("events").back()["events"]; }
    // Counts by the start of the name, so the reports for different thresholds add up. The list
    // covers the whole game so far: a test that goes through two nights sees the sum of both.
    int ScoreReports() {
        int reports = 0;
        for (const json& event : Events())
            reports += event["name"].get<std::string>().starts_with("reach_score") ? 1 : 0;
        return reports;
    }
    // An absent preference reads as an empty string. The check with contains has to come first,
    // because prefs is const and a const json must not be indexed with a key it lacks.
    std::string Stored(const std::string& key) {
        const json prefs = game.Run("prefs").back()["prefs"];
        return prefs.contains(key) ? prefs[key]["string"].get<std::string>() : "";
    }
};

}  // namespace

// Rounding to the nearest even number would turn 2.5 into 2, so that case pins halves going up.
// 999.5 also gains a digit, which shows that the thousands comma is set after the rounding.
TEST(GameOver, TheScoreIsRecordedAndShownAsAWholeNumberHalvesRoundedUp) {
    struct Case {
        float running;
        const char* stored;
        const char* shown;
    };
    for (const Case& c :
         {Case{999.5f, "1000", "1,000"}, Case{1234.4f, "1234", "1,234"}, Case{2.5f, "3", "3"}}) {
        SCOPED_TRACE(c.running);
        // A new night per case, so the high score of 1000 from the first case does not meet the 3
        // of the last.
        GameOverNight night;
        // Must be set before the death, which is when the score is recorded.
        night.scene->currentScore = c.running;
        night.Die();
        EXPECT_EQ(night.Stored("PREF_KEY_LOCAL_HIGHSCORE"), c.stored);
        EXPECT_EQ(night.Stored("PREF_KEY_DAILY_HIGHSCORE"), c.stored);
        EXPECT_EQ(std::to_string(GameManager::instance->currentscore), c.stored);
        EXPECT_EQ(night.scene->text_Score->text, c.shown);
    }
}

TEST(GameOver, TheFirstDeathOffersTheReviveReportsNothingAndIgnoresASecondDeath) {
    GameOverNight night;
    night.Die();
    EXPECT_EQ(night.Controller()["states"], "Transition");
    // The cast to a reference throws if the night runs on another platform, so the count below
    // cannot come from the wrong object.
    auto& platform = dynamic_cast<host::ScriptedPlatform&>(night.game.engine().GetPlatform());
    // The count is copied after the first death. A second death that was handled would show up as
    // one more vibration.
    const std::size_t vibrations = platform.vibrations;
    night.scene->GameOver();
    EXPECT_EQ(platform.vibrations, vibrations) << "a death while the screen builds";
    // This wait and the next bracket the opening of the buttons between 5.8 s and 6.1 s after the
    // death.
    night.game.Run("wait 5.8");
    EXPECT_EQ(night.Controller()["states"], "Transition") << "the buttons wait about 6 s";
    night.game.Run("wait 0.3");
    EXPECT_EQ(night.Controller()["states"], "GameOver");
    EXPECT_EQ(night.Offer(), "gameover_revive");
    EXPECT_EQ(night.scene->text_ReviveOrStars->text, "Watch a video to wake up once more?");
    EXPECT_EQ(night.ScoreReports(), 0);
}

TEST(GameOver, TheFirstEndTurnsTheReviveDownAndReportsOnceTheSecondEndsTheSeries) {
    GameOverNight night;
    // One round of reports for 260 gives four events; a second round at the end of the series
    // would make it eight.
    night.scene->currentScore = 260.0f;
    night.DieAndWaitForScreen();
    night.RefuseRevive();
    json c = night.Controller();
    EXPECT_EQ(c["states"], "GameOver");
    EXPECT_EQ(c["offer"], "gameover_freestars");
    EXPECT_EQ(c["firstDead"], false);
    EXPECT_EQ(night.ScoreReports(), 4) << "20, 50, 100 and 200 for 260";
    night.EndSeries();
    EXPECT_EQ(night.game.Dump()["activeScene"], "MainMenu");
    // The running score is cleared on the way to the menu, while the stored high score below
    // stays.
    EXPECT_EQ(GameManager::instance->currentscore, 0);
    EXPECT_EQ(night.ScoreReports(), 4);
    EXPECT_EQ(night.Stored("PREF_KEY_LOCAL_HIGHSCORE"), "260") << "ending stores nothing new";
}

// The revive comes from the preferred network, the video one; game time stands still while it
// shows.
TEST(GameOver, AWatchedReviveBringsTheChildBackAndLaterDeathsOfTheSeriesOfferStars) {
    GameOverNight night;
    // The child dies of fear and not through Die, so no enemy is left standing where it will be
    // revived.
    night.game.Run("ads ready\npress\nframes 1\nrelease\nwait 4.2");  // the fear ends the night
    ASSERT_EQ(night.Controller()["levelState"], "Dead");
    night.game.Run("wait 6.1");
    const glm::vec3 fellAt = night.child->transform.Position();
    night.game.Run("tap btn_WatchAds");
    EXPECT_EQ(night.Ads()["showing"], "Video rewardedVideo");
    // Game time is stopped during the video, so the wait for the child's return comes after the
    // finish.
    EXPECT_EQ(night.game.Dump()["timeScale"], 0.0);
    night.game.Run("ads finish");
    EXPECT_EQ(night.game.Dump()["timeScale"], 1.0);
    night.game.Run("wait 1.1");
    json c = night.Controller();
    EXPECT_EQ(c["states"], "Game");
    EXPECT_EQ(c["levelState"], "Normal");
    EXPECT_EQ(c["fear"], 0.0);
    EXPECT_EQ(c["firstDead"], false);
    // Compared exactly: the child gets up on the very spot, with no step towards the start.
    EXPECT_EQ(night.child->transform.Position(), fellAt);
    EXPECT_EQ(night.ScoreReports(), 0);

    // An enemy dropped during the blink would not kill, so the second death has to wait it out.
    night.game.Run("wait 3.1");  // the revived child blinks untouchable
    night.Die();
    EXPECT_EQ(night.Offer(), "gameover_freestars");
    EXPECT_EQ(night.ScoreReports(), 1) << "reported as the screen starts";

    // Loads the night directly, without the main menu, which would grant a new revive. The series
    // goes on, so stars are offered again.
    night.NextNight();
    night.Die();
    EXPECT_EQ(night.Offer(), "gameover_freestars");
    EXPECT_EQ(night.ScoreReports(), 2);
}

TEST(GameOver, AStarRewardRaisesTheStoredTotalAtOnceAndHidesTheButton) {
    GameOverNight night({"setpref PREF_KEY_LOCAL_CURRENCY string 7"});
    night.DieAndWaitForScreen();
    night.RefuseRevive();
    // No wait follows the finish, so the checks below see whether the reward is stored at once and
    // not after some delay.
    night.game.Run("ads ready\ntap btn_WatchAds\nads finish");
    const json c = night.Controller();
    const int stars = c["watchAdsCoinRange"];
    EXPECT_GE(stars, 30);
    EXPECT_LE(stars, 50);
    // Stored as text and added to the 7 from the setup: a reward of 30 gives "37", one of 50 gives
    // "57".
    EXPECT_EQ(night.Stored("PREF_KEY_LOCAL_CURRENCY"), std::to_string(7 + stars));
    EXPECT_EQ(c["adButton"], false);
    EXPECT_EQ(c["offer"], "gameover_yougetstars");
    EXPECT_EQ(night.scene->text_ReviveOrStars->text,
              "You got " + std::to_string(stars) + " star coins!");
    EXPECT_EQ(c["states"], "GameOver");
}

TEST(GameOver, ASkippedOrMissingAdvertisementPaysNothing) {
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "star offer" : "revive offer");
        GameOverNight night({"setpref PREF_KEY_LOCAL_CURRENCY string 7"});
        night.DieAndWaitForScreen();
        if (refused)
            night.RefuseRevive();
        night.game.Run("ads none\ntap btn_WatchAds");
        EXPECT_EQ(night.Ads()["showing"], nullptr) << "nothing ready, nothing happens";
        // The last wait is as long as a granted revive takes to bring the child back, so a reward
        // paid by mistake would have shown by then.
        night.game.Run("ads ready\ntap btn_WatchAds\nwait 2\nads skip\nwait 1.1");
        const json c = night.Controller();
        EXPECT_EQ(c["states"], "GameOver");
        EXPECT_EQ(c["levelState"], "Dead");
        // A skipped video does not use up the revive: the flag is still true on the revive offer,
        // and false only where the test refused it beforehand.
        EXPECT_EQ(c["firstDead"], !refused);
        EXPECT_EQ(c["adButton"], true);
        EXPECT_EQ(night.Stored("PREF_KEY_LOCAL_CURRENCY"), "7");
    }
}

TEST(GameOver, TheEndOfTheSeriesLeadsToTheDrawOnlyWhenItIsAffordableAndASkinIsLeft) {
    struct Case {
        const char* coins;
        bool everySkinOwned;
        const char* next;
    };
    // The draw costs 50 coins, so 49 is one short and 50 just enough. The third case has the coins
    // but no skin left to win.
    for (const Case& c : {Case{"49", false, "MainMenu"}, Case{"50", false, "Gacha"},
                          Case{"50", true, "MainMenu"}}) {
        SCOPED_TRACE(std::string(c.coins) + (c.everySkinOwned ? " every skin owned" : ""));
        std::vector<std::string> setup = {
            "setpref LOCAL_GACHA_TIMES int 2",
            std::string("setpref PREF_KEY_LOCAL_CURRENCY string ") + c.coins};
        if (c.everySkinOwned) {
            // The list of owned skins is stored as a count and one numbered entry per skin, here
            // the ids 0 to 7.
            setup.push_back("setpref AVAILABLE_SKINS.Count int 8");
            for (int id = 0; id < 8; ++id)
                setup.push_back("setpref AVAILABLE_SKINS[" + std::to_string(id) + "] int " +
                                std::to_string(id));
        }
        GameOverNight night(setup);
        night.DieAndWaitForScreen();
        night.RefuseRevive();
        night.EndSeries();
        EXPECT_EQ(night.game.Dump()["activeScene"], c.next);
    }
}

// The profile counts game time since the last interstitial attempt; the end of a series shows
// one only after 120 s of it.
TEST(GameOver, InterstitialsShowAtMostOncePer120SecondsOfGameTime) {
    GameOverNight night;
    night.game.Run("ads ready");
    // Set past the 120 s directly, so the first end of a series is due an advertisement without
    // playing that long.
    GameManager::instance->adTime = 130.0f;
    night.DieAndWaitForScreen();
    night.RefuseRevive();
    night.EndSeries();
    EXPECT_EQ(night.Ads()["showing"], "Video video");
    night.game.Run("ads finish");

    night.NextNight();
    night.DieAndWaitForScreen();
    // Without this press EndSeries would be spent on refusing the revive, and the series would not
    // end.
    if (night.Controller()["firstDead"])  // the main menu granted a fresh revive
        night.RefuseRevive();
    night.EndSeries();
    EXPECT_EQ(night.Ads()["showing"], nullptr);
    // This second round lasts at least 3.2 + 6.1 + 1.2 = 10.5 s. Had the refused moment restarted
    // the count, only about the last 1.2 s would be on it.
    EXPECT_GT(GameManager::instance->adTime, 5.0f) << "a paced-out moment starts no new wait";
    int views = 0;
    // Events without an adType fall back to an empty string and are not counted.
    for (const json& event : night.Events())
        views += event["params"].value("adType", "") == "Interstitial" ? 1 : 0;
    EXPECT_EQ(views, 1);
}

// The leaderboard opens on top of the screen; its closing hands the screen back.
TEST(GameOver, TheLeaderboardOpensOnTopAndItsClosingGivesTheScreenBack) {
    GameOverNight night;
    night.DieAndWaitForScreen();
    night.game.Run("tap ClickLeaderboard\nwait 0.5");
    EXPECT_EQ(night.game.Dump()["scenes"], json::array({"Game", "Leaderboard"}));
    EXPECT_EQ(night.scene->states, Game_SceneController::State::Transition);
    // Unloaded through the scene list and not by a button, so the screen has to notice the closing
    // by itself; two frames give it time to.
    night.game.engine().Scenes().UnloadScene("Leaderboard");
    night.game.Run("frames 2");
    EXPECT_EQ(night.scene->states, Game_SceneController::State::GameOver);
}

namespace {

// The whole game on the offscreen platform, which draws frames for captures.
struct DrawnGame {
    DrawnGame()
        : platform(ArtCatalogue::Library()),
          clock({2026, 12, 22, 20, 0, 0}),
          engine(platform, clock, 1),
          console(engine, platform, clock, out) {
        // The object's address keeps the folders of games alive at the same time apart. Anything
        // left under the same name is deleted first.
        dir = std::filesystem::temp_directory_path() /
              ("umbra-share-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "cache");
        // Set before the game starts, so that pictures land inside the folder the destructor
        // removes.
        platform.SetCacheDirectory(dir / "cache");
        GameContext context;
        context.dataDir = dir;
        context.locale = "en_US";
        GameSetup::Start(engine, context, "Game");
        GameSetup::ExtendConsole(console, engine);
    }
    ~DrawnGame() {
        // The engine stops before its folder goes, as it may still use files there. The error code
        // keeps a failed removal from throwing out of a destructor.
        engine.Shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    // Runs the script line by line and returns what these lines printed; output of earlier calls
    // is cleared first.
    std::string Run(const std::string& script) {
        out.str("");
        std::istringstream lines(script);
        std::string line;
        while (std::getline(lines, line))
            console.Execute(line);
        return out.str();
    }
    bool Shared() { return Run("events").find("\"af_share\"") != std::string::npos; }

    // Members are built in this order, whatever the constructor's list says. The engine takes the
    // platform and the clock, and the console takes those, the engine and out, so each has to
    // stand above its users.
    host::OffscreenPlatform platform;
    host::ManualClock clock;
    host::Engine engine;
    std::ostringstream out;
    host::Console console;
    std::filesystem::path dir;
};

}  // namespace

TEST(GameOver, AShareWritesTheDrawnFrameThenReportsItOneFrameLater) {
    DrawnGame game;
    game.Run("setpref FIRST_TIME int 0\nsetpref NOT_REAL_FIRST_TIME int 1\nwait 3.2");
    game.Run("press\nframes 1\nrelease\nwait 4.2");  // the fear ends the night
    game.Run("wait 6.1\ntap ClickShare");
    const std::filesystem::path file = game.dir / "cache" / "shared img.png";
    ASSERT_TRUE(std::filesystem::exists(file)) << "read at the end of the tap's own frame";
    EXPECT_FALSE(game.Shared());
    game.Run("frames 1");
    EXPECT_TRUE(game.Shared());
    EXPECT_EQ(game.engine.Find("text_Shared")->GetComponentInChildren<host::Text>()->text,
              "Picture saved: " + file.string())
        << "the player reads where the picture went";

    SDL_Surface* picture = IMG_Load(file.string().c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 1080);
    EXPECT_EQ(picture->h, 1920);
    // Converted to four bytes per pixel, so that the picture can be read as an array of Uint32
    // whatever format the file loaded in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* pixels = static_cast<const Uint32*>(rgba->pixels);
    std::size_t differing = 0;
    // Looks at every 97th of 1080 x 1920 = 2,073,600 pixels, about 21,400 samples. As 97 does not
    // divide the width, they wander across the columns instead of staying in a few.
    for (int i = 0; i < rgba->w * rgba->h; i += 97)
        differing += pixels[i] != pixels[0] ? 1 : 0;
    EXPECT_GT(differing, 1000u) << "a drawn screen, not a blank one";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(picture);
}

// The profile's play-time event goes through the analytics manager into the data folder.
TEST(Analytics, ThePlayTimeEventIsSentOnceFiveMinutesAfterStartAndKeptInTheEventsFile) {
    Scenario game("Empty");
    // The clock jumps without running frames, so the frames after it let the game see the new
    // time. 299 s is just short of five minutes; the 2 s below pass the mark, and 400 s more must
    // add no second event.
    game.Run("frames 2\nclock 299\nframes 2");
    EXPECT_EQ(game.Run("events").back()["events"].size(), 0u);
    game.Run("clock 2\nframes 2\nclock 400\nframes 2");
    const json events = game.Run("events").back()["events"];
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "session_5mins");
    EXPECT_EQ(events[0]["params"], json({{"game_played", "1"}}));
    std::ifstream file(game.dataDir() / "events.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(file, line));
    EXPECT_EQ(json::parse(line)["name"], "session_5mins");
}

// The game-over screen stands alone: the night's prompts over the child go with the death and
// come back with a revive.
TEST(GameOver, TheNightsPromptsGoWithTheDeathAndComeBackWithARevive) {
    GameOverNight night;
    Game_PlayerScreen* screen = night.screen;
    host::GameObject* bubble = night.items->shield;
    // Gives three answers in a fixed order: the pause button, the trap bar and the shield's
    // bubble. The bubble counts as shown if at least one of its sprites is enabled.
    auto shown = [&] {
        std::vector<host::SpriteRenderer*> sprites;
        bubble->GetComponentsInChildren(sprites, true);
        bool any = false;
        for (const host::SpriteRenderer* s : sprites)
            any = any || s->IsEnabled();
        return std::vector<bool>{night.scene->button_Pause->ActiveSelf(),
                                 screen->img_TrapBar->gameObject().ActiveSelf(), any};
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));
    night.game.Run("ads ready");
    night.DieAndWaitForScreen();
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
    // This text is checked by its drawn opacity and not by its active flag, so it stands apart
    // from the three above.
    EXPECT_EQ(screen->text_Start->DrawColor().a, 0.0f) << "no \"Hold to walk\" under the screen";
    night.game.Run("tap btn_WatchAds\nads finish\nwait 1.1");
    ASSERT_EQ(night.Controller()["states"], "Game");
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));
}
