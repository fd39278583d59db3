/*
 * Registers two console commands that share one test, UiEventSystem::Hittable, so a script sees
 * the interface as a pointer would. tap picks an object by name, presses and releases at its
 * centre through the scripted platform and runs a frame; buttons walks the canvases bottom first
 * and prints what it finds. Presses use screen pixels, while the printed centres are scaled to
 * reference units.
 */
#include "host/ui/TapCommand.h"

#include "host/Console.h"
#include "host/Engine.h"
#include "host/ReferenceScreen.h"
#include "host/ScriptedPlatform.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/RectTransform.h"
#include "host/ui/RichText.h"
#include "host/ui/Text.h"
#include "host/ui/UiEventSystem.h"

namespace host {
namespace {

// The label a player reads on the button: its first live text, without rich-text markup.
std::string LabelOf(const Button& button) {
    const Text* text = button.gameObject().GetComponentInChildren<Text>();
    return text ? RichText::PlainText(text->text) : std::string();
}

nlohmann::json ButtonsNow(Engine& engine) {
    // A factor per axis from pixels to reference units: on a screen twice the reference width, an
    // x of 400 prints as 200.
    const glm::vec2 toReference =
        host::kReferenceScreen / glm::vec2(engine.GetPlatform().ScreenSize());
    nlohmann::json buttons = nlohmann::json::array();
    for (const Canvas* canvas : UiEventSystem::Canvases(engine)) {
        std::vector<Button*> found;
        canvas->gameObject().GetComponentsInChildren(found);
        for (const Button* button : found) {
            const GameObject& object = button->gameObject();
            if (!button->IsInteractable() || !UiEventSystem::Hittable(object))
                continue;
            // Hittable has already refused an object without a RectTransform, so the pointer is
            // not null here.
            const glm::vec2 centre =
                object.GetComponent<RectTransform>()->ScreenCenter() * toReference;
            buttons.push_back({{"name", object.name},
                               {"label", LabelOf(*button)},
                               {"x", centre.x},
                               {"y", centre.y}});
        }
    }
    return buttons;
}

// Scenes laid on top of one another may each hold an object of one name (a dialog's "ClickYes"
// in the night and in the page over it); the one a press would reach is meant, else the first.
GameObject* TapTarget(Engine& engine, const std::string& name) {
    for (const Canvas* canvas : UiEventSystem::Canvases(engine)) {
        std::vector<RectTransform*> found;
        canvas->gameObject().GetComponentsInChildren(found);
        for (RectTransform* rect : found) {
            GameObject& object = rect->gameObject();
            if (object.name == name && UiEventSystem::Hittable(object))
                return &object;
        }
    }
    // Nothing by that name can be hit, but the plain lookup may still find it; the caller can then
    // report it as not hittable instead of absent.
    return engine.Find(name);
}

}  // namespace

void TapCommand::Register(Console& console, Engine& engine) {
    // Both handlers hold references, so the console and the engine must outlive the registered
    // commands.
    console.AddCommand("tap", [&console, &engine](const Console::Args& args) {
        if (args.size() != 1)
            throw ConsoleError("usage: tap NAME");
        GameObject* object = TapTarget(engine, args[0]);
        if (!object)
            throw ConsoleError("tap: no active object named " + args[0]);
        auto* rect = object->GetComponent<RectTransform>();
        // Tested again because the fallback lookup in TapTarget does not check it.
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
    console.AddCommand("buttons", [&console, &engine](const Console::Args& args) {
        if (!args.empty())
            throw ConsoleError("usage: buttons");
        console.Print({{"buttons", ButtonsNow(engine)}});
    });
}

}  // namespace host
