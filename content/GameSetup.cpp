#include "content/GameSetup.h"

#include "host/Console.h"
#include "host/Engine.h"

#include <spdlog/spdlog.h>

std::string GameSetup::DefaultStartScene() {
    return "Empty";
}

void GameSetup::RegisterScenes(host::Engine& engine) {
    // A scene with nothing in it, so a bare engine has something to show.
    engine.Scenes().Register("Empty", [](host::Engine&, host::Scene&) {});
}

void GameSetup::Boot(host::Engine& /*engine*/, const GameContext& /*context*/) {}

void GameSetup::ExtendConsole(host::Console& /*console*/, host::Engine& /*engine*/) {}

void GameSetup::Start(host::Engine& engine, const GameContext& context,
                      const std::string& startScene) {
    RegisterScenes(engine);
    Boot(engine, context);
    const std::string start = startScene.empty() ? DefaultStartScene() : startScene;
    if (!engine.Scenes().LoadScene(start))
        spdlog::error("start scene \"{}\" does not exist", start);
}
