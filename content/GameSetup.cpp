#include "content/GameSetup.h"

#include "host/Console.h"
#include "host/Engine.h"

std::string GameSetup::DefaultStartScene() {
    return "Empty";
}

void GameSetup::RegisterScenes(host::Engine& engine) {
    // A scene with nothing in it, so a bare engine has something to show.
    engine.Scenes().Register("Empty", [](host::Engine&, host::Scene&) {});
}

void GameSetup::Boot(host::Engine& /*engine*/, const GameContext& /*context*/) {}

void GameSetup::ExtendConsole(host::Console& /*console*/, host::Engine& /*engine*/) {}
