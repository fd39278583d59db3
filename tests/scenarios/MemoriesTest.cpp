/*
 * Checks the memories screen, opened from the main menu and from a paused night. The scripts open
 * it with ClickMemory, press its buttons or the back key, and read the page, the item texts and
 * the stored levels. It loads on top of the scene that opened it, and its pages change through a
 * "Transition" state, so the waits decide whether a check sees a slide under way or its end.
 */
#include <gtest/gtest.h>

#include "Scenario.h"

namespace {

// One list serves both to set the levels up and to check them after forgetting, so a key added
// here is covered on both sides.
constexpr const char* kLevelKeys[] = {
    "PREF_KEY_LOCAL_LEVEL_TEDDY",      "PREF_KEY_LOCAL_LEVEL_OILLAMP",
    "PREF_KEY_LOCAL_LEVEL_JAROFSTARS", "PREF_KEY_LOCAL_LEVEL_DANDELION",
    "PREF_KEY_LOCAL_LEVEL_STORYBOOK",  "PREF_KEY_LOCAL_LEVEL_CLOVER",
    "PREF_KEY_LOCAL_LEVEL_CHARM"};

nlohmann::json Controller(Scenario& game) {
    return game.Dump()["controller"];
}

nlohmann::json Prefs(Scenario& game) {
    return game.Run("prefs").back()["prefs"];
}

// The main menu of a returning player whose items are at level 3 and who has had upgrades.
Scenario MenuWithMemories() {
    // The quotes keep the space in "Upgrade Level" inside the key.
    std::vector<std::string> setup = {"setpref NOT_REAL_FIRST_TIME int 0",
                                      "setpref \"Upgrade Level\" int 4"};
    // Items at 3 and upgrades at 4 differ from the reset value 1 and from each other, so a reset,
    // or a mix-up of the two, shows.
    for (const char* key : kLevelKeys)
        setup.push_back(std::string("setpref ") + key + " int 3");
    return Scenario("", {2026, 12, 22, 20, 0, 0}, setup);
}

}  // namespace

TEST(Memories, FromTheMenuTheBackKeyWaitsForTheSlideAndThenClosesTheScene) {
    Scenario game = MenuWithMemories();
    // The back key is pressed while the screen is still sliding in. It must not cut the slide
    // short: one frame later the page is still in transition.
    game.Run("wait 0.6\ntap ClickMemory\nwait 0.6\nback\nframes 1");
    nlohmann::json memories = Controller(game);
    EXPECT_EQ(game.Dump()["activeScene"], "Memories");
    EXPECT_EQ(memories["scene"], "MainMenu");
    EXPECT_EQ(memories["pages"], "Transition") << "the back key waits for the slide";
    game.Run("wait 0.5");
    EXPECT_EQ(Controller(game)["pages"], "Home");
    // 0.3 s is partway through the slide out, so both scenes must still be loaded.
    game.Run("back\nwait 0.3");
    EXPECT_EQ(game.Dump()["scenes"], nlohmann::json::array({"MainMenu", "Memories"}))
        << "it slides out before it goes";
    game.Run("wait 1");
    const nlohmann::json dump = game.Dump();
    EXPECT_EQ(dump["scenes"], nlohmann::json::array({"MainMenu"}));
    EXPECT_EQ(dump["controller"]["pages"], "MainMenu") << "the menu has slid back in";
}

TEST(Memories, OverThePausedNightItFadesInForgetsAndFadesOutOnRealTime) {
    Scenario game("Game", {2026, 12, 22, 20, 0, 0},
                  {"setpref FIRST_TIME int 0", "setpref PREF_KEY_LOCAL_LEVEL_TEDDY int 3"});
    // The back key pauses the night, which sets the time scale to 0. From here on, animations that
    // ran on scaled time would never finish.
    game.Run("wait 3.2\nback\nwait 0.2\ntap ClickMemory\nwait 0.7");
    nlohmann::json dump = game.Dump();
    EXPECT_EQ(dump["timeScale"], 0.0);
    EXPECT_EQ(dump["activeScene"], "Memories");
    EXPECT_EQ(dump["controller"]["scene"], "Game");
    EXPECT_EQ(dump["controller"]["pages"], "Home");
    // The wait of 2.6 s covers the closing dialog and the flashes that follow a Yes.
    game.Run("tap ClickForgot\nwait 0.5\ntap ClickYes\nwait 2.6");
    EXPECT_EQ(Controller(game)["pages"], "Home")
        << "the dialog and the flashes ran at time scale 0";
    EXPECT_EQ(Prefs(game)["PREF_KEY_LOCAL_LEVEL_TEDDY"]["int"], 1);
    game.Run("tap ClickBack\nwait 0.7");
    dump = game.Dump();
    EXPECT_EQ(dump["scenes"], nlohmann::json::array({"Game"}));
    // Leaving returns to the pause menu; the night does not resume by itself.
    EXPECT_EQ(dump["controller"]["states"], "Pause_Main");
}

TEST(Memories, EachItemShowsItsTermAndTheValueOfItsLevelInTheLevelsColour) {
    struct Case {
        int level;
        const char* teddy;
        const char* charm;
    };
    // Level 1 is plain text, levels 2 to 4 have a colour each, and 4 adds "(MAX)". The shield
    // loses 1.5cm per level, from 15 to 10.5.
    const Case cases[] = {
        {1, "Shield size 15cm", "Chance 5%"},
        {2, "Shield size <color=#FFF799>13.5cm</color>", "Chance <color=#FFF799>10%</color>"},
        {3, "Shield size <color=#B9B2F2>12cm</color>", "Chance <color=#B9B2F2>20%</color>"},
        {4, "Shield size <color=#F26D7D>10.5cm (MAX)</color>",
         "Chance <color=#F26D7D>30% (MAX)</color>"},
        {7, "", ""},  // outside 1 to 4: left as it was
    };
    for (const Case& c : cases) {
        const std::string level = std::to_string(c.level);
        Scenario game(
            "", {2026, 12, 22, 20, 0, 0},
            {"setpref NOT_REAL_FIRST_TIME int 0", "setpref PREF_KEY_LOCAL_LEVEL_TEDDY int " + level,
             "setpref PREF_KEY_LOCAL_LEVEL_CHARM int " + level});
        game.Run("wait 0.6\ntap ClickMemory\nwait 1.2");
        // For level 7 the texts are still empty, because nothing has been written to them since
        // the screen opened.
        const nlohmann::json items = Controller(game)["items"];
        EXPECT_EQ(items["Teddy"], c.teddy) << level;
        EXPECT_EQ(items["Charm"], c.charm) << level;
    }
}

TEST(Memories, TheBackKeyInTheForgetDialogClosesOnlyTheDialog) {
    Scenario game = MenuWithMemories();
    game.Run("wait 0.6\ntap ClickMemory\nwait 1.2\ntap ClickForgot\nwait 0.5");
    EXPECT_EQ(Controller(game)["pages"], "Forgot");
    // One press closes one layer: the dialog goes and the memories scene stays active.
    game.Run("back\nwait 0.5");
    EXPECT_EQ(Controller(game)["pages"], "Home");
    EXPECT_EQ(game.Dump()["activeScene"], "Memories");
}

TEST(Memories, ForgettingPutsEveryItemAndTheUpgradesBackToOneAndCancellingChangesNothing) {
    struct Case {
        const char* answer;
        int storedLevel;
        int upgradeLevel;
    };
    // The No case expects exactly the levels that MenuWithMemories stored, 3 and 4. The Yes case
    // expects 1 for both.
    for (const Case& c : {Case{"ClickYes", 1, 1}, Case{"ClickNo", 3, 4}}) {
        Scenario game = MenuWithMemories();
        game.Run(std::string("wait 0.6\ntap ClickMemory\nwait 1.2\ntap ClickForgot\nwait 0.5\n") +
                 "tap " + c.answer + "\nwait 2.6");
        const nlohmann::json prefs = Prefs(game);
        for (const char* key : kLevelKeys)
            EXPECT_EQ(prefs[key]["int"], c.storedLevel) << c.answer << " " << key;
        EXPECT_EQ(prefs["Upgrade Level"]["int"], c.upgradeLevel) << c.answer;
        const nlohmann::json memories = Controller(game);
        EXPECT_EQ(memories["pages"], "Home") << c.answer;
        // After a Yes the texts on screen must follow the reset at once, without the screen being
        // opened again. These are the level 1 values of all seven items.
        if (c.storedLevel == 1) {
            const nlohmann::json items = memories["items"];
            EXPECT_EQ(items["Teddy"], "Shield size 15cm");
            EXPECT_EQ(items["Oil Lamp"], "Burn time 5s");
            EXPECT_EQ(items["Jar Of Stars"], "Stars per jar 4");
            EXPECT_EQ(items["Dandelion"], "Star rate 1.0/s");
            EXPECT_EQ(items["StoryBook"], "Fear endurance 3s");
            EXPECT_EQ(items["Clover"], "Chance 60%");
            EXPECT_EQ(items["Charm"], "Chance 5%");
        }
    }
}
