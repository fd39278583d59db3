/*
 * Wires the game into a bare engine: it names the scenes, makes the objects that outlive them and
 * gives the console its game commands. Start runs the steps in their required order: register the
 * scenes, check the requested name, boot, then ask for the load. ExtendConsole stands apart from
 * that path. Its dump sections look up the settings object and the active scene when they are
 * called, so neither has to exist when the commands are registered.
 */
#include "content/GameSetup.h"

#include <spdlog/spdlog.h>

#include "content/Boot.h"
#include "content/ConsoleProfile.h"
#include "content/ServiceStandIns.h"
#include "content/SettleCommand.h"
#include "content/scenes/DisguiseScene.h"
#include "content/scenes/GachaScene.h"
#include "content/scenes/GalleryScene.h"
#include "content/scenes/GameScene.h"
#include "content/scenes/LeaderboardScene.h"
#include "content/scenes/MainMenuScene.h"
#include "content/scenes/MemoriesScene.h"
#include "content/scenes/UpgradeScene.h"
#include "core/AccessibilitySettings.h"
#include "host/Console.h"
#include "host/Engine.h"
#include "host/ui/InputCommands.h"
#include "host/ui/TapCommand.h"
#include "scenes/base/BaseSceneController.h"
#include "scenes/base/SceneNames.h"
#include "services/NotificationsCommand.h"

std::string GameSetup::DefaultStartScene() {
    return SceneNames::kMainMenu;
}

void GameSetup::RegisterScenes(host::Engine& engine) {
    // A scene with nothing in it, for a bare engine and for tests.
    engine.Scenes().Register("Empty", [](host::Engine&, host::Scene&) {});
    RegisterGalleryScene(engine);
    RegisterGameScene(engine);
    RegisterLeaderboardScene(engine);
    RegisterUpgradeScene(engine);
    RegisterDisguiseScene(engine);
    RegisterGachaScene(engine);
    RegisterMainMenuScene(engine);
    RegisterMemoriesScene(engine);
}

void GameSetup::Boot(host::Engine& engine, const GameContext& context) {
    // The profile has to exist before the second call, which looks up the GameManager instance and
    // hangs the advertising components on it; in the other order it would find none and skip them.
    CreatePersistentObjects(engine, context);
    CreateServiceStandIns(engine, context);
}

void GameSetup::ExtendConsole(host::Console& console, host::Engine& engine) {
    RegisterProfileConsole(console, engine);
    host::TapCommand::Register(console, engine);
    host::InputCommands::Register(console, engine);
    RegisterServiceConsole(console, engine);
    NotificationsCommand::Register(console, engine);
    SettleCommand::Register(console, engine);
    console.AddDumpSection("accessibility", []() -> nlohmann::json {
        const AccessibilitySettings* settings = AccessibilitySettings::instance.Get();
        // Without a settings object the section is a JSON null, so the dump does not depend on the
        // boot having made one.
        if (!settings)
            return nullptr;
        return {{"fewerFlashes", settings->FewerFlashes()},
                {"lessMotion", settings->LessMotion()},
                {"textSizePercent", settings->TextSizePercent()},
                {"fearCue", settings->FearCue()},
                {"captions", settings->Captions()}};
    });
    // The active scene's controller describes itself; a scene loaded on top is the active one.
    console.AddDumpSection("controller", [&engine]() -> nlohmann::json {
        host::Scene* active = engine.Scenes().GetActiveScene();
        // No active scene and a scene without a controller both end as null below.
        BaseSceneController* controller = active ? BaseSceneController::Of(*active) : nullptr;
        return controller ? controller->Describe() : nlohmann::json(nullptr);
    });
}

bool GameSetup::Start(host::Engine& engine, const GameContext& context,
                      const std::string& startScene) {
    // Comes first because the name check below asks this registry; if it were still empty, even
    // the default scene would be refused.
    RegisterScenes(engine);
    const std::string start = startScene.empty() ? DefaultStartScene() : startScene;
    // Before the boot, so a mistyped name builds nothing and writes nothing to the store.
    if (!engine.Scenes().IsRegistered(start))
        return false;
    Boot(engine, context);
    engine.Scenes().LoadScene(start);
    return true;
}
