/*
 * Lets console commands act as a keyboard on the scripted platform. Each command checks its
 * arguments, hands the text or key to the platform and then runs one frame, in which the focused
 * field can pick the input up. Failures are reported as ConsoleError.
 */
#include "host/ui/InputCommands.h"

#include <vector>

#include "host/Console.h"
#include "host/Engine.h"
#include "host/Scene.h"
#include "host/ScriptedPlatform.h"
#include "host/ui/InputField.h"

namespace host {
namespace {

ScriptedPlatform& Keyboard(Engine& engine, const std::string& command) {
    auto* platform = dynamic_cast<ScriptedPlatform*>(&engine.GetPlatform());
    // Only a scripted platform can be fed input, so with another one the cast gives null and the
    // command fails by name.
    if (!platform)
        throw ConsoleError(command + ": the platform is not scripted");
    return *platform;
}

void PressKey(ScriptedPlatform& platform, const std::string& key) {
    if (key == "enter")
        platform.PressSubmit();
    else if (key == "backspace")
        platform.PressBackspace();
    else if (key == "escape")
        platform.PressBack();
    else
        throw ConsoleError("key: unknown key " + key + " (enter, backspace or escape)");
}

}  // namespace

InputField* InputCommands::FocusedField(Engine& engine) {
    std::vector<InputField*> fields;
    for (Scene* scene : engine.Scenes().LoadedScenes()) {
        for (const auto& root : scene->Roots())
            root->GetComponentsInChildren(fields);
    }
    // The first focused field in scene and root order wins.
    for (InputField* field : fields) {
        if (field->IsFocused())
            return field;
    }
    return nullptr;
}

void InputCommands::Register(Console& console, Engine& engine) {
    console.AddCommand("type", [&console, &engine](const Console::Args& args) {
        if (args.size() != 1)
            throw ConsoleError("usage: type TEXT (quote text with spaces)");
        // Checked before anything reaches the platform, so a refused command leaves no typed text
        // behind for a later frame.
        if (!FocusedField(engine))
            throw ConsoleError("type: no input field has the keyboard");
        Keyboard(engine, "type").Type(args[0]);
        console.RunFrames(1);
    });
    console.AddCommand("key", [&console, &engine](const Console::Args& args) {
        if (args.size() != 1)
            throw ConsoleError("usage: key enter|backspace|escape");
        // Unlike typing, a key needs no focused field.
        PressKey(Keyboard(engine, "key"), args[0]);
        console.RunFrames(1);
    });
}

}  // namespace host
