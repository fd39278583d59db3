#pragma once
#include <string>
#include <vector>

// One way to each screen a player can reach from the main menu (and the two scenes a test
// starts in directly), for tests that judge every screen alike.
struct ScreenVisit {
    const char* screen;
    const char* start;  // the scene the game starts in
    std::string script;
};

inline std::vector<ScreenVisit> EveryScreen() {
    const std::string night = "wait 1\ntap ClickPlay\nwait 8";
    const std::string pause = night + "\ninput pausekey\nframes 30";
    const std::string gameOver = night + "\npress\nframes 2\nrelease\nwait 11";
    const std::string memories = "wait 1\ntap ClickMemory\nwait 2";
    const std::string settings = "wait 1\ntap ClickSettings\nwait 1.5";
    return {
        {"main menu", "MainMenu", "wait 2"},
        {"settings", "MainMenu", settings},
        {"accessibility", "MainMenu", settings + "\ntap ClickAccess\nwait 1"},
        {"language", "MainMenu", settings + "\ntap ClickLanguage\nwait 1"},
        {"hint", "MainMenu", settings + "\ntap ClickHint\nwait 1"},
        {"leave the game", "MainMenu", "wait 1\nback\nwait 1"},
        {"memories", "MainMenu", memories},
        {"forget", "MainMenu", memories + "\ntap ClickForgot\nwait 1.5"},
        {"skin browser", "MainMenu", "wait 1\ntap ClickDisguise\nwait 2"},
        {"night", "MainMenu", night},
        {"pause", "MainMenu", pause},
        {"leave this night", "MainMenu", pause + "\ntap QuitGame\nwait 1"},
        {"game over", "MainMenu", gameOver},
        {"advertisement", "MainMenu", gameOver + "\ntap btn_WatchAds\nwait 0.5"},
        {"leaderboard", "MainMenu", gameOver + "\ntap ClickLeaderboard\nwait 3"},
        {"upgrade", "Upgrade", "wait 2"},
        {"skin draw", "Gacha", "wait 2"},
    };
}
