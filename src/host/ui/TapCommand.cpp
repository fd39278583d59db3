#include "host/ui/TapCommand.h"

#include "host/Console.h"
#include "host/Engine.h"
#include "host/ScriptedPlatform.h"
#include "host/ui/RectTransform.h"
#include "host/ui/UiEventSystem.h"

namespace host {

void TapCommand::Register(Console& console, Engine& engine) {
    console.AddCommand("tap", [&console, &engine](const Console::Args& args) {
        if (args.size() != 1)
            throw ConsoleError("usage: tap NAME");
        GameObject* object = engine.Find(args[0]);
        if (!object)
            throw ConsoleError("tap: no active object named " + args[0]);
        auto* rect = object->GetComponent<RectTransform>();
        if (!rect || !UiEventSystem::Hittable(*object))
            throw ConsoleError("tap: " + args[0] + " is not hittable");
        auto* platform = dynamic_cast<ScriptedPlatform*>(&engine.GetPlatform());
        if (!platform)
            throw ConsoleError("tap: the platform is not scripted");
        const glm::vec2 centre = rect->ScreenCenter();
        platform->Press(centre);
        platform->Release(centre);
        console.RunFrames(1);
    });
}

}  // namespace host
