#include <string>

#include <gtest/gtest.h>

#include "NightScene.h"
#include "Scenario.h"

// From the main menu through a night to its end and back, with keys alone: the arrows show and
// move the focus, Enter presses, Space held is the finger.
TEST(Keyboard, PlaysFromTheMenuThroughANightBackToTheMenu) {
    Scenario game("MainMenu", {2026, 12, 22, 20, 0, 0},
                  NightScene::NormalNight({"setpref NOT_REAL_FIRST_TIME int 1"}));
    game.Run("wait 3\nkey down");
    EXPECT_EQ(game.FocusedButton(), "ClickPlay") << "the menu's main button takes the focus first";
    game.Run("key enter\nwait 4");
    ASSERT_EQ(game.Dump()["activeScene"], "Game");
    EXPECT_EQ(game.FocusedButton(), "")
        << "in the night the keys are the finger: nothing is focused";

    game.Run("input finger down");
    for (int second = 0; second < 120 && game.Dump()["controller"]["levelState"] != "Dead";
         ++second)
        game.Run("wait 1");
    game.Run("input finger up\nwait 6.1");
    ASSERT_EQ(game.Dump()["controller"]["states"], "GameOver");
    EXPECT_EQ(game.FocusedButton(), "btn_WatchAds") << "Space was used: the focus shows at once";
    game.Run("key down");
    EXPECT_EQ(game.FocusedButton(), "EndGame");
    game.Run("key enter\nwait 1.2\nkey enter\nwait 2");
    EXPECT_EQ(game.Dump()["activeScene"], "MainMenu");
}
