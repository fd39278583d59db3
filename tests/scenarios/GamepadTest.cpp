#include <string>

#include <gtest/gtest.h>

#include "NightScene.h"
#include "Scenario.h"

// From the main menu through a night to its end and back with a (virtual) gamepad alone, through
// SDL's events as a pad on the desk: the D-pad and the stick move the focus, south presses,
// south or the right trigger held is the finger, start pauses and east is back.
TEST(Gamepad, PlaysFromTheMenuThroughANightBackToTheMenu) {
    Scenario game("MainMenu", {2026, 12, 22, 20, 0, 0},
                  NightScene::NormalNight({"setpref NOT_REAL_FIRST_TIME int 1"}));
    game.Run("pad attach\nwait 3\npad press down");
    EXPECT_EQ(game.FocusedButton(), "ClickPlay");
    game.Run("pad press south\nwait 6");  // the night's intro
    ASSERT_EQ(game.Dump()["activeScene"], "Game");
    EXPECT_EQ(game.FocusedButton(), "") << "in the night the pad is the finger: nothing is focused";

    game.Run("pad hold south 2");
    const nlohmann::json walked = game.Dump()["controller"];
    EXPECT_GT(walked["currentScore"].get<double>(), 0.0) << "south held walks";
    EXPECT_FALSE(walked["moving"].get<bool>()) << "let go, the child stands";
    game.Run("pad press start");
    EXPECT_EQ(game.Dump()["timeScale"], 0.0) << "start pauses";
    EXPECT_EQ(game.FocusedButton(), "UnpauseGame");
    game.Run("pad press east\nwait 0.5");
    EXPECT_GT(game.Dump()["timeScale"].get<double>(), 0.0) << "east is back: the night goes on";

    game.Run("pad down righttrigger\nwait 0.5");
    EXPECT_TRUE(game.Dump()["controller"]["moving"].get<bool>()) << "the trigger held walks too";
    for (int second = 0; second < 120 && game.Dump()["controller"]["levelState"] != "Dead";
         ++second)
        game.Run("wait 1");
    game.Run("pad up righttrigger\nwait 6.1");
    ASSERT_EQ(game.Dump()["controller"]["states"], "GameOver");
    EXPECT_EQ(game.FocusedButton(), "btn_WatchAds");
    game.Run("pad stick 0 1\nframes 1\npad stick 0 0\nframes 1");
    EXPECT_EQ(game.FocusedButton(), "EndGame") << "the stick steps the focus once per push";
    game.Run("pad press south\nwait 1.2\npad press south\nwait 2");
    EXPECT_EQ(game.Dump()["activeScene"], "MainMenu");
    EXPECT_GT(game.Run("pad status").back()["pad"]["rumbles"].get<int>(), 0)
        << "the night's vibrations reach the pad";
}
