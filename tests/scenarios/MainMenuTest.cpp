/*
 * Drives the main menu with scripted taps and waits, then checks the page, texts, stored
 * preferences, sent events and loaded scenes. Most tests start from MenuScenario, which sets up a
 * returning player and lets the entrance finish; the others build a Scenario themselves to watch
 * the entrance or an unusual arrival. Page changes pass through a "Transition" state that runs on
 * game time, so the waits in the scripts are part of each test: a check made too early sees the
 * transition and not the page it leads to.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Scenario.h"
#include "core/GameManager.h"
#include "host/Component.h"
#include "host/GameObject.h"
#include "host/ScriptedPlatform.h"
#include "host/Settings.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"

namespace {

// Without this preference the menu takes the player for a fresh install and goes straight to the
// tutorial, as the first test shows.
const std::string kReturning = "setpref NOT_REAL_FIRST_TIME int 0";

// Takes a new dump at each call. A result kept in a variable does not follow later script steps.
nlohmann::json Menu(Scenario& game) {
    return game.Dump()["controller"];
}

nlohmann::json Prefs(Scenario& game) {
    // Run returns the replies of the script, and the one to `prefs` is the last.
    return game.Run("prefs").back()["prefs"];
}

// Returns the event names in the order reported and keeps duplicates, so that tests can count how
// often one was sent.
std::vector<std::string> EventsSent(Scenario& game) {
    const nlohmann::json events = game.Run("events").back()["events"];
    std::vector<std::string> sent;
    for (const auto& event : events)
        sent.push_back(event["name"]);
    return sent;
}

std::string Shown(Scenario& game, const std::string& object) {
    host::GameObject* o = game.engine().Find(object);
    host::Text* text = o ? o->GetComponentInChildren<host::Text>() : nullptr;
    return text ? text->text : "<none>";
}

// A player who has finished the tutorial, on the main page once the entrance is over.
struct MenuScenario {
    explicit MenuScenario(std::vector<std::string> setup = {}) : game(Setup(std::move(setup))) {
        game.Run("wait 0.6");
    }
    // Static because it runs in the initialiser list, before `game` exists. The returned Scenario
    // is built directly in that member, so no copy or move is needed.
    static Scenario Setup(std::vector<std::string> setup) {
        setup.insert(setup.begin(), kReturning);
        return Scenario("", {2026, 12, 22, 20, 0, 0}, setup);
    }
    Scenario game;
};

// Stands in for the skin browser: it takes over as the active scene, wears the skin the test
// browsed to, remembers the last owned one and closes, as the browser does on its back key.
class BrowsingStandIn : public host::Component {
  public:
    // Both fields are filled in by the scene's builder after AddComponent returns, so they are
    // read in Start and not in a constructor.
    int browsedTo = 0;
    int lastOwned = 0;
    void Start() override {
        engine().Scenes().SetActiveScene(*engine().Scenes().GetSceneByName("Disguise"));
        GameManager& profile = *GameManager::instance;
        // ChangeSkin needs somewhere to put the sprite and animation; nothing here reads them.
        std::string sprite;
        host::AnimationSetRef animation;
        profile.ChangeSkin(browsedTo, sprite, animation);
        // Written after ChangeSkin, so the test's value stands whatever that call did to the
        // field.
        profile.Skin_LastOwnSkin = lastOwned;
        engine().Scenes().UnloadScene("Disguise");
    }
};

}  // namespace

TEST(MainMenu, AFreshInstallGoesStraightIntoTheTutorialWithNothingOfTheMenuShown) {
    Scenario game;
    // The two frames are run separately because the cover can be seen only on the first; by the
    // second the night is already the active scene.
    game.Run("frames 1");
    EXPECT_EQ(game.Dump()["activeScene"], "MainMenu");
    EXPECT_EQ(Prefs(game)["FIRST_TIME"]["int"], 1);
    const host::Image* cover = game.engine().Find("img_Black")->GetComponent<host::Image>();
    EXPECT_EQ(cover->color.a, 1.0f) << "the first frame drew only the black cover";
    EXPECT_EQ(Menu(game)["pages"], "Transition");
    game.Run("frames 1");
    EXPECT_EQ(game.Dump()["activeScene"], "Game");
    // Passing through the menu on the way to the tutorial counts as one opening of the app.
    const std::vector<std::string> sent = EventsSent(game);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "app_open"), 1);
}

TEST(MainMenu, EveryStartOfAReturningPlayerBeginsANewSeries) {
    // FIRST_TIME starts at 1 on purpose, so that the 0 expected below proves that the menu reset
    // it.
    MenuScenario menu({"setpref FIRST_TIME int 1"});
    Scenario& game = menu.game;
    for (int start = 0; start < 2; ++start) {
        const nlohmann::json dump = game.Dump();
        EXPECT_EQ(dump["activeScene"], "MainMenu") << start;
        EXPECT_EQ(dump["controller"]["pages"], "MainMenu") << start;
        EXPECT_EQ(dump["profile"]["level"], 1) << start;
        EXPECT_EQ(dump["profile"]["firstDead"], true) << start;
        EXPECT_EQ(Prefs(game)["FIRST_TIME"]["int"], 0) << start;
        // Spoils the series before reloading the menu, so the next pass can tell a real reset from
        // values that were never touched.
        GameManager::instance->level = 4;
        GameManager::instance->firstDead = false;
        game.engine().Scenes().LoadScene("MainMenu");
        game.Run("wait 0.6");
    }
    const std::vector<std::string> sent = EventsSent(game);
    // One event from the first start and one from each of the two reloads. The second reload comes
    // after the last pass's checks but is still counted.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "app_open"), 3);
}

TEST(MainMenu, RecordsAndCoinsAreShownWithGroupSeparatorsAndTheDrawPrice) {
    // The stored strings hold bare digits and the grouping is added for display: 25310 becomes
    // "25,310". The coins are followed by the price of the next draw, 50 after three draws.
    // Today's best has no stored value and shows as 0.
    MenuScenario menu({"setpref PREF_KEY_LOCAL_HIGHSCORE string 25310",
                       "setpref PREF_KEY_LOCAL_CURRENCY string 1234",
                       "setpref PREF_KEY_LOCAL_LEVEL string 7", "setpref LOCAL_GACHA_TIMES int 3"});
    const nlohmann::json m = Menu(menu.game);
    EXPECT_EQ(m["text_TotalBest"], "25,310");
    EXPECT_EQ(m["text_Currency"], "1,234/50");
    EXPECT_EQ(m["text_TotalBest_Day"], "Night 7");
    EXPECT_EQ(m["text_TodayBest"], "0");
}

TEST(MainMenu, TheDoorFlickersEveryThreeToTenSecondsUntilPlayIsPressed) {
    MenuScenario menu;
    Scenario& game = menu.game;
    std::vector<double> starts, ends;
    bool flickering = false;
    // MenuScenario has already run 0.6 s, so the times recorded below count from the start of the
    // scene: step 30 stands for 3.6 s.
    const double opened = 0.6;
    // Thirty seconds are enough for two flickers even with the longest pauses: 10 + 2.3 + 10 =
    // 22.3 s.
    for (int step = 1; step <= 300; ++step) {
        game.Run("wait 0.1");
        const bool now = Menu(game)["doorFlickering"];
        // Records changes only: a switch to flickering goes into `starts`, a switch back into
        // `ends`. Sampling every 0.1 s can notice a change that much late, hence the tolerances
        // below.
        if (now != flickering)
            (now ? starts : ends).push_back(opened + step * 0.1);
        flickering = now;
    }
    ASSERT_GE(starts.size(), 2u);
    EXPECT_GE(starts[0], 3.0 - 0.05);
    EXPECT_LE(starts[0], 10.0 + 0.15);
    // Starts and ends alternate beginning with a start, so ends[i - 1] exists whenever starts[i]
    // does. The pause is measured from the end of one flicker to the start of the next.
    for (std::size_t i = 1; i < starts.size(); ++i) {
        EXPECT_NEAR(ends[i - 1] - starts[i - 1], 2.3, 0.15) << "one flicker lasts its sequence";
        EXPECT_GE(starts[i] - ends[i - 1], 3.0 - 0.15) << i;
        EXPECT_LE(starts[i] - ends[i - 1], 10.0 + 0.15) << i;
    }

    // Play must stop a running flicker and also cancel the scheduled one, or the door could start
    // again during the walk.
    game.Run("tap ClickPlay\nframes 1");
    nlohmann::json m = Menu(game);
    EXPECT_EQ(m["doorFlickering"], false);
    EXPECT_EQ(m["flickerScheduled"], false);
    EXPECT_EQ(m["pages"], "Transition");
    game.Run("wait 3.6");
    EXPECT_EQ(game.Dump()["activeScene"], "Game") << "the walk into the door ends in a night";
}

TEST(MainMenu, TheTutorialButtonMarksTheNextNightAsTheTutorial) {
    MenuScenario menu;
    menu.game.Run("tap ClickTutorial\nwait 1.2");
    EXPECT_EQ(menu.game.Dump()["activeScene"], "Game");
    // The button sets the flag to 1, where an ordinary start of the menu leaves it at 0.
    EXPECT_EQ(Prefs(menu.game)["FIRST_TIME"]["int"], 1);
}

TEST(MainMenu, TheFirstSkinFacesOneWayAndEveryOtherIsMirrored) {
    // Skin 0 is the unmirrored one and 3 stands for the rest. The id is also the index into the
    // sprite list.
    for (int skin : {0, 3}) {
        MenuScenario menu({"setpref SKIN_CURRENT_ID int " + std::to_string(skin)});
        const nlohmann::json m = Menu(menu.game);
        EXPECT_EQ(m["childMirrored"], skin != 0) << skin;
        EXPECT_EQ(m["childSprite"],
                  GameManager::instance->skin_Sprite[static_cast<std::size_t>(skin)]);
    }
}

TEST(MainMenu, ComingBackFromTheSkinBrowserShowsAnOwnedSkin) {
    struct Case {
        int browsedTo;
        int expectedSkin;
        bool hasSkin;
    };
    // Skins 0 and 2 are owned; 5 is not, so the last owned one (2) is put back on.
    for (const Case& c : {Case{5, 2, false}, Case{0, 0, true}}) {
        // The owned skins are stored as a count followed by one key per index: two entries,
        // holding ids 0 and 2.
        MenuScenario menu({"setpref AVAILABLE_SKINS.Count int 2",
                           "setpref AVAILABLE_SKINS[0] int 0", "setpref AVAILABLE_SKINS[1] int 2",
                           "setpref SKIN_CURRENT_ID int 2"});
        Scenario& game = menu.game;
        // A copy for the lambda to capture by value, so the registered scene builder does not
        // depend on the loop variable.
        const int browsedTo = c.browsedTo;
        game.engine().Scenes().Register("Disguise", [browsedTo](host::Engine& e, host::Scene&) {
            auto& browser = e.CreateObject("Browser").AddComponent<BrowsingStandIn>();
            browser.browsedTo = browsedTo;
            browser.lastOwned = 2;
        });
        game.Run("tap ClickDisguise\nwait 0.6");
        EXPECT_EQ(game.Dump()["scenes"], nlohmann::json::array({"MainMenu"})) << c.browsedTo;
        game.Run("wait 1");
        const nlohmann::json m = Menu(game);
        EXPECT_EQ(m["pages"], "MainMenu") << c.browsedTo;
        // hasSkin tells whether the browsed skin was owned: false for 5, although skin 2 is worn
        // again by then. The stored id must follow the skin that is worn.
        EXPECT_EQ(m["hasSkin"], c.hasSkin) << c.browsedTo;
        EXPECT_EQ(m["childSprite"],
                  GameManager::instance->skin_Sprite[static_cast<std::size_t>(c.expectedSkin)]);
        EXPECT_EQ(m["childMirrored"], c.expectedSkin != 0);
        EXPECT_EQ(Prefs(game)["SKIN_CURRENT_ID"]["int"], c.expectedSkin) << c.browsedTo;
        EXPECT_EQ(game.engine().Find("img_Skins")->GetComponent<host::Image>()->color.a, 1.0f);
    }
}

TEST(MainMenu, TheBackKeyStepsBackPageByPageAndWaitsOutEveryAnimation) {
    struct Case {
        const char* reach;  // script from the main page
        const char* before;
        const char* after;
    };
    // The first row needs no script, since back on the main page opens the leave dialog. In the
    // last row the key arrives while the settings are still sliding in; it is dropped, not queued,
    // so the menu comes to rest on Settings_Home.
    const Case cases[] = {
        {"", "MainMenu", "Quit"},
        {"tap ClickExitGame\nwait 0.6", "Quit", "MainMenu"},
        {"tap ClickSettings\nwait 1.2", "Settings_Home", "MainMenu"},
        {"tap ClickSettings\nwait 1.2\ntap ClickLanguage\nwait 0.7", "Settings_Language",
         "Settings_Home"},
        {"tap ClickSettings\nwait 1.2\ntap ClickHint\nwait 0.7", "Settings_Hint", "Settings_Home"},
        {"tap ClickSettings\nframes 1", "Transition", "Settings_Home"},
    };
    for (const Case& c : cases) {
        // A fresh menu for each row, so no page or setting carries over from the one before.
        MenuScenario menu;
        Scenario& game = menu.game;
        game.Run(c.reach);
        EXPECT_EQ(Menu(game)["pages"], c.before) << c.reach;
        game.Run("back\nwait 1.3");
        EXPECT_EQ(Menu(game)["pages"], c.after) << c.reach;
    }
}

TEST(MainMenu, ASwitchFlipsOnceWithinATenthOfASecondAndIsStored) {
    struct Case {
        const char* button;
        const char* field;
        const char* key;
        int stored;
    };
    // The sound switches store 1 when muted, while vibration starts on and stores 0 when switched
    // off.
    for (const Case& c : {Case{"ClickBGM", "bgm_muted", "AUDIO_BGM_MUTED", 1},
                          Case{"ClickSFX", "sfx_muted", "AUDIO_SFX_MUTED", 1},
                          Case{"ClickVibration", "vibration_On", "VIBRATION_STATUS", 0}}) {
        MenuScenario menu;
        Scenario& game = menu.game;
        game.Run("tap ClickSettings\nwait 1.2");
        const bool before = Menu(game)[c.field];
        // Both taps run without a wait between them, so the second falls within the pause and is
        // ignored. If it counted, the switch would be back at its old value.
        game.Run(std::string("tap ") + c.button + "\ntap " + c.button);
        EXPECT_EQ(Menu(game)[c.field], !before) << c.button << " flipped once";
        EXPECT_EQ(Prefs(game)[c.key]["int"], c.stored) << c.key;
        // After 0.15 s the pause is over and the same tap works again.
        game.Run(std::string("wait 0.15\ntap ") + c.button);
        EXPECT_EQ(Menu(game)[c.field], before) << c.button << " flips again after the pause";
    }
}

TEST(MainMenu, TheLanguagePanelChangesEveryShownTextAtOnceAndKeepsTheChoice) {
    MenuScenario menu({"setpref PREF_KEY_LOCAL_LEVEL string 3"});
    Scenario& game = menu.game;
    // No wait follows the choice of language, so the checks below also prove that the texts change
    // at once.
    game.Run("tap ClickSettings\nwait 1.2\ntap ClickLanguage\nwait 0.7\ntap Language_es");
    EXPECT_EQ(Shown(game, "CloseLanguage"), "Cerrar");
    EXPECT_EQ(Shown(game, "ClickBGMRow"), "Música");
    EXPECT_EQ(Prefs(game)["LOCALIZATION_LANGUAGE"]["string"], "es");
    // Changes the language a second time with the panel still open, then returns to the main page,
    // where the texts must be German although that page was not showing when the choice was made.
    game.Run("tap Language_de\ntap CloseLanguage\nwait 0.7\ntap ClickBack\nwait 1.2");
    EXPECT_EQ(Shown(game, "ClickPlay"), "Spielen");
    EXPECT_EQ(Shown(game, "ClickMemory"), "Erinnerungen");
    // This text is put together from a word and a number, so it has to be built anew with the
    // stored night 3.
    EXPECT_EQ(Menu(game)["text_TotalBest_Day"], "Nacht 3");
    EXPECT_EQ(Prefs(game)["LOCALIZATION_LANGUAGE"]["string"], "de");
}

TEST(MainMenu, SupportAndTheLegalPagesOpenTheAddressesOfTheSettings) {
    MenuScenario menu;
    Scenario& game = menu.game;
    game.Run(
        "tap ClickSettings\nwait 1.2\ntap ClickCustomerSupport\nwait 0.2\ntap "
        "ClickPrivatePolicy\nwait 0.2\ntap ClickTermsOfService\nwait 0.2");
    // The scripted platform records addresses instead of opening them. The cast to a reference
    // throws if the engine runs on some other platform.
    const auto& platform = dynamic_cast<host::ScriptedPlatform&>(game.engine().GetPlatform());
    const host::Settings& settings = host::Settings::Current();
    // The list is compared in the order of the taps, so a swapped pair of links fails too.
    EXPECT_EQ(platform.openedUrls,
              (std::vector<std::string>{settings.String("web.supportAddress"),
                                        settings.String("web.privacyPolicyUrl"),
                                        settings.String("web.termsOfServiceUrl")}));
    EXPECT_EQ(Menu(game)["pages"], "Settings_Home");
}

// The skin draw's browser loads the menu on top of itself and leaves the tidying to it.
TEST(MainMenu, ArrivingOnTopOfTheSkinBrowserSlidesInAndUnloadsTheBrowser) {
    // Starts in "Empty" so that no menu is loaded before the browser is.
    Scenario game("Empty", {2026, 12, 22, 20, 0, 0}, {kReturning});
    game.engine().Scenes().Register(
        "Disguise", [](host::Engine& e, host::Scene&) { e.CreateObject("Browser"); });
    game.engine().Scenes().LoadScene("Disguise");
    game.Run("frames 2");
    // The flag marks an arrival from the skin draw. It has to be set before the menu loads, and
    // the menu clears it again.
    GameManager::instance->gacha = true;
    // Additive loading keeps the browser's scene alive, so its absence two frames later shows that
    // the menu unloaded it.
    game.engine().Scenes().LoadScene("MainMenu", host::LoadSceneMode::Additive);
    game.Run("frames 2");
    EXPECT_EQ(game.Dump()["scenes"], nlohmann::json::array({"MainMenu"}));
    EXPECT_FALSE(GameManager::instance->gacha);
    game.Run("wait 0.6");
    EXPECT_EQ(Menu(game)["pages"], "MainMenu");
    // Once the slide is over the cover is fully transparent and the page rests at x = 0.
    EXPECT_EQ(game.engine().Find("img_Black")->GetComponent<host::Image>()->color.a, 0.0f);
    EXPECT_EQ(game.engine()
                  .Find("object_MainMenu")
                  ->GetComponent<host::RectTransform>()
                  ->anchoredPosition.x,
              0.0f);
}

TEST(MainMenu, TheLeaveDialogQuitsOnYesAndClosesOnNo) {
    MenuScenario menu;
    Scenario& game = menu.game;
    // No comes first, because the engine must still be running for Yes to be tried. Quitting shows
    // up as a request that the test can read.
    game.Run("tap ClickExitGame\nwait 0.6\ntap ClickExitNo\nwait 0.6");
    EXPECT_EQ(Menu(game)["pages"], "MainMenu");
    EXPECT_FALSE(game.engine().QuitRequested());
    game.Run("tap ClickExitGame\nwait 0.6\ntap ClickExitYes");
    EXPECT_TRUE(game.engine().QuitRequested());
}
