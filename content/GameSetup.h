#pragma once
#include <filesystem>

#include <string>
#include "host/DesktopPreferences.h"

#include "host/fwd.h"

namespace host {
class Console;
}

// Where a run keeps its files and what it was asked to start with.
struct GameContext {
    std::filesystem::path dataDir;
    std::filesystem::path configPath;
    std::string locale;
    // The leaderboard server given on the command line; empty keeps the setting.
    std::string leaderboardUrl;
    // What the desktop says of the player's needs; nothing for a headless run, whose behaviour
    // must not depend on whoever runs it.
    host::DesktopPreferences desktop;
};

// Everything the game adds to a bare engine: its scenes, the persistent objects made before
// the first scene, and the console's game commands.
class GameSetup {
  public:
    // The scene a plain start opens.
    static std::string DefaultStartScene();

    static void RegisterScenes(host::Engine& engine);
    static void Boot(host::Engine& engine, const GameContext& context);
    static void ExtendConsole(host::Console& console, host::Engine& engine);
    // Registers the scenes, boots and asks for the start scene (the default one when empty);
    // the load completes in the first frame. False, with nothing booted, when no scene of that
    // name is registered.
    static bool Start(host::Engine& engine, const GameContext& context,
                      const std::string& startScene);
};
