/*
 * Checks the skin browser (the Disguise scene) and the paid skin draw (the Gacha scene) by playing
 * the game through console lines. Each test writes its starting store with setpref lines, runs
 * taps and waits, then compares three views of the result: the controller in the console's dump,
 * the stored prefs and the live host objects. Browser and Draw bring the game to the point where
 * their scene can be used, and both first replace the main menu with an empty page. The waits are
 * tuned to the scenes' animations, so changing a duration there can move a check to the wrong side
 * of its moment.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Scenario.h"
#include "core/GameManager.h"
#include "host/GameObject.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"
#include "scenes/Disguise_SceneController.h"

namespace {

// Store lines for an owned list and the skin worn.
std::vector<std::string> Owning(const std::vector<int>& owned, int current, long coins = 0) {
    // The list is stored as a count plus one indexed key per skin, and coins are stored as a
    // string. For {0, 2} this gives Count 2, [0] = 0 and [1] = 2.
    std::vector<std::string> lines = {
        "setpref AVAILABLE_SKINS.Count int " + std::to_string(owned.size()),
        "setpref SKIN_CURRENT_ID int " + std::to_string(current),
        "setpref PREF_KEY_LOCAL_CURRENCY string " + std::to_string(coins)};
    for (std::size_t i = 0; i < owned.size(); ++i)
        lines.push_back("setpref AVAILABLE_SKINS[" + std::to_string(i) + "] int " +
                        std::to_string(owned[i]));
    return lines;
}

nlohmann::json Prefs(Scenario& game) {
    return game.Run("prefs").back()["prefs"];
}

// A missing key reads as -1, so an absent count makes StoredOwned return an empty list instead of
// failing.
int StoredInt(const nlohmann::json& prefs, const std::string& key) {
    return prefs.contains(key) ? prefs[key]["int"].get<int>() : -1;
}

std::vector<int> StoredOwned(const nlohmann::json& prefs) {
    std::vector<int> owned;
    for (int i = 0; i < StoredInt(prefs, "AVAILABLE_SKINS.Count"); ++i)
        owned.push_back(StoredInt(prefs, "AVAILABLE_SKINS[" + std::to_string(i) + "]"));
    return owned;
}

// The coin key must exist, because reading a missing key from const JSON is undefined; Owning
// writes it for each scenario here.
std::string StoredCoins(const nlohmann::json& prefs) {
    return prefs["PREF_KEY_LOCAL_CURRENCY"]["string"];
}

bool Loaded(Scenario& game, const std::string& scene) {
    const nlohmann::json scenes = game.Dump()["scenes"];
    return std::find(scenes.begin(), scenes.end(), scene) != scenes.end();
}

// Both the object and its Image are dereferenced unchecked, so call this only while a scene with
// img_Skins is loaded.
host::Image& SkinImage(Scenario& game) {
    return *game.engine().Find("img_Skins")->GetComponent<host::Image>();
}

// The main menu is another scene's business: here it is an empty page the browser lies on.
void PlainMainMenu(Scenario& game) {
    game.engine().Scenes().Register("MainMenu", [](host::Engine&, host::Scene&) {});
}

// The skin browser opened from the main menu, its entry slide finished.
struct Browser {
    explicit Browser(const std::vector<int>& owned, int current)
        : game("MainMenu", {2026, 12, 22, 20, 0, 0}, Owning(owned, current)) {
        PlainMainMenu(game);
        game.Run("frames 1");
        // Loading additively keeps MainMenu loaded underneath, as the browser expects when it is
        // not opened by a draw.
        game.engine().Scenes().LoadScene("Disguise", host::LoadSceneMode::Additive);
        game.Run("wait 0.8");
    }
    nlohmann::json Controller() { return game.Dump()["controller"]; }
    Scenario game;
};

// The skin draw reached at the end of a series with `coins` star coins.
struct Draw {
    explicit Draw(long coins, const std::vector<int>& owned = {0}, int gachaTimes = 1)
        : game("Gacha", {2026, 12, 22, 20, 0, 0}, Setup(coins, owned, gachaTimes)) {
        PlainMainMenu(game);
        game.Run("frames 2");
    }
    // Static because it runs in the initializer of game, before the Draw object is complete. The
    // worn skin starts as 0, so owned should contain 0.
    static std::vector<std::string> Setup(long coins, const std::vector<int>& owned, int times) {
        std::vector<std::string> lines = Owning(owned, 0, coins);
        lines.push_back("setpref LOCAL_GACHA_TIMES int " + std::to_string(times));
        return lines;
    }
    nlohmann::json Controller() { return game.Dump()["controller"]; }
    // Frames until the drawn skin is stored, checking at every frame end that coins paid mean
    // a skin owned, as a kill between two frames would leave the store.
    int FramesUntilStored(const std::string& coinsBefore, std::size_t ownedBefore) {
        // Stepping a single frame at a time matters: a longer wait could hide a frame in which the
        // coins were gone but the skin not yet stored. At most 599 frames are tried.
        for (int frame = 1; frame < 600; ++frame) {
            game.Run("frames 1");
            const nlohmann::json prefs = Prefs(game);
            const bool paid = StoredCoins(prefs) != coinsBefore;
            const bool granted = StoredOwned(prefs).size() > ownedBefore;
            // EXPECT rather than ASSERT, since gtest's fatal assertions need a function returning
            // void. A mismatch is recorded and the loop goes on.
            EXPECT_EQ(paid, granted) << "frame " << frame;
            if (paid)
                return frame;
        }
        // No payment was seen; callers catch this by asserting that the result is above 0.
        return -1;
    }
    Scenario game;
};

}  // namespace

TEST(SkinBrowser, ArrowsWrapRoundAtBothEndsAndOnlySkinZeroFacesUnmirrored) {
    const struct {
        int from;
        const char* arrow;
        int to;
    } cases[] = {{0, "ClickLeft", 7},
                 {7, "ClickRight", 0},
                 {3, "ClickRight", 4},
                 {3, "ClickLeft", 2},
                 {1, "ClickLeft", 0}};
    for (const auto& c : cases) {
        // All eight skins are owned, so each step is also stored and the pref can be compared with
        // the same target as the index.
        Browser browser({0, 1, 2, 3, 4, 5, 6, 7}, c.from);
        SCOPED_TRACE(std::to_string(c.from) + " " + c.arrow);
        ASSERT_EQ(browser.Controller()["states"], "Normal");
        browser.game.Run(std::string("tap ") + c.arrow + "\nwait 0.6");
        EXPECT_EQ(browser.Controller()["index_Skin"], c.to);
        EXPECT_EQ(StoredInt(Prefs(browser.game), "SKIN_CURRENT_ID"), c.to);
        EXPECT_EQ(SkinImage(browser.game).Rect()->ScreenRect().mirrorX, c.to != 0);
    }
}

TEST(SkinBrowser, AnOwnedSkinIsWornAtOnceAndAnUnownedOneLeavesTheLastOwnedStored) {
    Browser browser({0, 2}, 0);
    // From skin 0 this steps to skin 1, which is not in {0, 2}: the index moves on while the
    // stored id stays 0. The second tap reaches skin 2 and stores it.
    browser.game.Run("tap ClickRight\nwait 0.6");
    nlohmann::json d = browser.Controller();
    EXPECT_EQ(d["index_Skin"], 1);
    EXPECT_EQ(d["gotThisSkin"], false);
    EXPECT_EQ(d["SKIN_CURRENT_ID"], 0);
    EXPECT_FALSE(browser.game.engine().Find("object_OwnedText"));
    browser.game.Run("tap ClickRight\nwait 0.6");
    d = browser.Controller();
    EXPECT_EQ(d["gotThisSkin"], true);
    EXPECT_EQ(d["SKIN_CURRENT_ID"], 2);
    EXPECT_EQ(GameManager::instance->Skin_LastOwnSkin, 2);
    EXPECT_TRUE(browser.game.engine().Find("object_OwnedText"));
    EXPECT_EQ(d["text_Skin"], "2/8") << "owned out of all skins, set when the browser opened";
}

TEST(SkinBrowser, LeavingOnAnUnownedSkinFadesItOutFirstAndKeepsTheLastOwnedOne) {
    Browser browser({0, 2}, 2);
    // Steps from owned skin 2 to unowned skin 1, then stops partway through leaving, when the
    // image is nearly transparent but the panel has hardly moved.
    browser.game.Run("tap ClickLeft\nwait 0.6\ntap ClickBack\nwait 0.45");
    EXPECT_LT(SkinImage(browser.game).color.a, 0.2f);
    auto* panel = browser.game.engine().Find("canvas_Panel")->GetComponent<host::RectTransform>();
    EXPECT_LT(panel->anchoredPosition.x, 50.0f) << "the panel waits for the fade";
    browser.game.Run("wait 0.8");
    EXPECT_FALSE(Loaded(browser.game, "Disguise"));
    EXPECT_EQ(StoredInt(Prefs(browser.game), "SKIN_CURRENT_ID"), 2);
}

TEST(SkinBrowser, TheBackKeyWaitsForTheEntryButWorksDuringAnArrowStep) {
    Scenario game("MainMenu", {2026, 12, 22, 20, 0, 0}, Owning({0}, 0));
    PlainMainMenu(game);
    game.Run("frames 1");
    game.engine().Scenes().LoadScene("Disguise", host::LoadSceneMode::Additive);
    // The back key arrives three frames after the load, while the entry slide is still running.
    game.Run("frames 3\nback\nwait 0.8");
    EXPECT_EQ(game.Dump()["controller"]["states"], "Normal") << "ignored while sliding in";

    // Leaving while stepping onto an unowned skin: skin 0 stays worn at every frame's end, as a
    // kill at any moment would find the store.
    game.Run("tap ClickRight\nback");
    for (int frame = 0; frame < 60; ++frame) {
        game.Run("frames 1");
        // ASSERT stops at the first bad frame, so its number shows when the unowned skin reached
        // the store.
        ASSERT_EQ(StoredInt(Prefs(game), "SKIN_CURRENT_ID"), 0) << "frame " << frame;
    }
    EXPECT_FALSE(Loaded(game, "Disguise"));
}

TEST(SkinDraw, ShowsTheProfilesPriceAndTheCoinsWithGroupSeparators) {
    const struct {
        int gachaTimes;
        const char* button;
        const char* coins;
    } cases[] = {{1, "/20", "12,340/20"}, {6, "/150", "12,340/150"}, {21, "/1000", "12,340/1000"}};
    for (const auto& c : cases) {
        Draw draw(12340, {0}, c.gachaTimes);
        EXPECT_EQ(
            draw.game.engine().Find("text_btn_Cost")->GetComponentInChildren<host::Text>()->text,
            c.button);
        EXPECT_EQ(
            draw.game.engine().Find("text_Currency")->GetComponentInChildren<host::Text>()->text,
            c.coins);
        // Adding 1 to the pointer skips the leading slash, so "/150" is read as 150.
        EXPECT_EQ(draw.Controller()["cost"], std::stoi(c.button + 1));
    }
}

TEST(SkinDraw, CountsThePriceDownInTensAndStoresCoinsAndSkinInOneFrameBeforeTheSkinShows) {
    Draw draw(70);
    draw.game.Run("tap ClickGacha");
    EXPECT_EQ(draw.Controller()["currency"], 60);
    draw.game.Run("frames 1");
    EXPECT_EQ(draw.Controller()["currency"], 50) << "two steps of ten for a price of 20";
    // The counter already shows 50, but the store still holds 70 until the draw is committed, so
    // 70 is the value to watch for a change.
    const int frames = draw.FramesUntilStored("70", 1);
    ASSERT_GT(frames, 0);
    const nlohmann::json prefs = Prefs(draw.game);
    EXPECT_EQ(StoredCoins(prefs), "50");
    const int drawn = draw.Controller()["drawnId"];
    // The drawn skin is appended after the skins already owned, so order matters in this
    // comparison.
    EXPECT_EQ(StoredOwned(prefs), (std::vector<int>{0, drawn}));
    EXPECT_EQ(StoredInt(prefs, "SKIN_CURRENT_ID"), drawn);
    EXPECT_EQ(StoredInt(prefs, "LOCAL_GACHA_TIMES"), 2);
    EXPECT_LT(SkinImage(draw.game).color.a, 0.1f) << "stored before the skin fades in";

    // 50 coins pay for the next draw at 50: it is offered again once the skin has gone.
    draw.game.Run("wait 5.6");
    EXPECT_TRUE(draw.game.engine().Find("canvas")->GetComponent<host::CanvasGroup>()->interactable);
    EXPECT_EQ(draw.Controller()["cost"], 50);
    draw.game.Run("tap ClickGacha");
    // The first draw left 50 coins and two owned skins, which are now the values to compare
    // against. Paying 50 leaves 0, so no further draw is affordable and the browser follows.
    ASSERT_GT(draw.FramesUntilStored("50", 2), 0);
    EXPECT_EQ(StoredCoins(Prefs(draw.game)), "0");
    draw.game.Run("wait 5.2");
    EXPECT_TRUE(Loaded(draw.game, "Disguise"));
}

TEST(SkinDraw, TheBrowserFollowsFourSecondsAfterTheLastAffordableSkinArrives) {
    Draw draw(20);
    draw.game.Run("tap ClickGacha\nwait 1.2");
    ASSERT_EQ(StoredCoins(Prefs(draw.game)), "0");
    // This reaches about 4.9 s after the tap and the next wait about 5.4 s, so the browser has to
    // open between the two.
    draw.game.Run("wait 3.7");
    EXPECT_FALSE(Loaded(draw.game, "Disguise"));
    draw.game.Run("wait 0.5");
    EXPECT_TRUE(Loaded(draw.game, "Disguise"));
}

TEST(SkinDraw, TheLastUnownedSkinEndsTheDrawsAndKeepsTheRestOfTheCoins) {
    // Only skin 7 is left, so the result of the draw is certain. The price at a count of 8 is 150,
    // leaving 4850: the coins would pay for more, yet the browser still opens because nothing is
    // left to draw.
    Draw draw(5000, {0, 1, 2, 3, 4, 5, 6}, 8);
    draw.game.Run("tap ClickGacha\nwait 6");
    const nlohmann::json prefs = Prefs(draw.game);
    EXPECT_EQ(StoredOwned(prefs), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(StoredCoins(prefs), "4850");
    EXPECT_TRUE(Loaded(draw.game, "Disguise"));
}

TEST(SkinDraw, TheFifthOwnedSkinIsReportedAsAMilestone) {
    // Four skins are owned, so whichever one is drawn becomes the fifth.
    Draw draw(100, {0, 1, 2, 3});
    draw.game.Run("tap ClickGacha\nwait 1");
    const nlohmann::json events = draw.game.Run("events").back()["events"];
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "chracter_unlocked_5");
}

TEST(SkinDraw, TheBrowserOpenedByTheDrawGoesBackToTheMainMenuWithTheDrawFlagSet) {
    Draw draw(20);
    draw.game.Run("tap ClickGacha\nwait 6");
    ASSERT_TRUE(Loaded(draw.game, "Disguise"));
    EXPECT_FALSE(Loaded(draw.game, "Gacha")) << "the browser closes the draw under it";
    // The draw scene is gone by now, so the dump's controller is the browser's, although it is
    // read through Draw.
    EXPECT_EQ(draw.Controller()["states"], "Normal");
    EXPECT_EQ(draw.Controller()["index_Skin"], GameManager::instance->Skin_CurrentID)
        << "the browser opens on the skin just drawn";
    // The stand-alone main menu page does nothing, so the browser and the flag stay exactly as the
    // browser left them.
    draw.game.Run("tap ClickBack\nwait 0.7");
    EXPECT_TRUE(Loaded(draw.game, "MainMenu"));
    EXPECT_TRUE(Loaded(draw.game, "Disguise")) << "closing the browser is the main menu's part";
    EXPECT_TRUE(GameManager::instance->gacha) << "the main menu clears the flag";
}

// Paid for, the draw shows the next price at once, also when that price is out of reach and the
// browser is about to follow.
TEST(SkinDraw, TheCounterShowsTheNextPriceAsSoonAsADrawIsPaid) {
    // 39 - 20 leaves 19, which is below the next price of 50.
    Draw draw(39);
    draw.game.Run("tap ClickGacha\nwait 1.2");
    ASSERT_EQ(StoredCoins(Prefs(draw.game)), "19");
    EXPECT_EQ(draw.game.engine().Find("text_Currency")->GetComponentInChildren<host::Text>()->text,
              "19/50");
    EXPECT_EQ(draw.game.engine().Find("text_btn_Cost")->GetComponentInChildren<host::Text>()->text,
              "/50");
}

// The way out is the back key, a pad's east button (the same back) or the button, whenever no
// draw is running; during one it waits.
TEST(SkinDraw, BackLeadsToTheMainMenuWhileNoDrawRuns) {
    for (const char* back : {"back", "tap ClickBack"}) {
        SCOPED_TRACE(back);
        // 70 coins pay the first price of 20 and leave exactly the next price of 50. The draw
        // scene therefore stays open afterwards instead of giving way to the browser, and leaving
        // it can be tested.
        Draw draw(70);
        draw.game.Run("tap ClickGacha\nframes 1");
        // While the draw runs, the button case presses a point on the screen instead of tapping
        // the button by name.
        draw.game.Run(std::string(back) == "back" ? "back\nframes 2"
                                                  : "press 95 115\nrelease 95 115\nframes 2");
        EXPECT_TRUE(Loaded(draw.game, "Gacha")) << "a running draw is not left";
        draw.game.Run("wait 6");
        ASSERT_TRUE(
            draw.game.engine().Find("canvas")->GetComponent<host::CanvasGroup>()->interactable);
        draw.game.Run(std::string(back) + "\nframes 2");
        EXPECT_TRUE(Loaded(draw.game, "MainMenu"));
        EXPECT_FALSE(Loaded(draw.game, "Gacha"));
    }
}

// An unowned skin shows as a dark outline: locked at a glance, not only by the missing "owned".
TEST(SkinBrowser, AnUnownedSkinShowsAsItsDarkOutline) {
    Browser browser({0, 2}, 0);
    // Converting to vec3 drops alpha, so only the tint is compared. The lambda looks the image up
    // on each call and so gives its current colour.
    auto rgb = [&] { return glm::vec3(SkinImage(browser.game).color); };
    EXPECT_EQ(rgb(), glm::vec3(1.0f));
    browser.game.Run("tap ClickRight\nwait 0.6");
    ASSERT_EQ(browser.Controller()["gotThisSkin"], false);
    EXPECT_EQ(rgb(), glm::vec3(Disguise_SceneController::kLockedTint));
    browser.game.Run("tap ClickRight\nwait 0.6");
    ASSERT_EQ(browser.Controller()["gotThisSkin"], true);
    EXPECT_EQ(rgb(), glm::vec3(1.0f));
}
