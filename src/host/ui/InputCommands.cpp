/*
 * Adds console commands that feed text and key presses to a scripted platform and then run frames
 * so that the game reacts to them. Wrong usage, an unknown key or another kind of platform ends in
 * a ConsoleError. The command callbacks hold references to the console and the engine, so both
 * must outlive the commands.
 */
#include "host/ui/InputCommands.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/Console.h"
#include "host/Engine.h"
#include "host/Scene.h"
#include "host/ScriptedPlatform.h"
#include "host/ui/InputField.h"

namespace host {
namespace {

// The command name serves only as the prefix of the error message.
ScriptedPlatform& Keyboard(Engine& engine, const std::string& command) {
    auto* platform = dynamic_cast<ScriptedPlatform*>(&engine.GetPlatform());
    if (!platform)
        throw ConsoleError(command + ": the platform is not scripted");
    return *platform;
}

constexpr const char* kKeyUsage =
    "usage: key enter|space|backspace|escape|up|down|left|right|tab|shift+tab";

std::optional<NavigationMove> MoveOfKey(const std::string& key) {
    static const std::map<std::string, NavigationMove> moves{
        {"up", NavigationMove::Up},     {"down", NavigationMove::Down},
        {"left", NavigationMove::Left}, {"right", NavigationMove::Right},
        {"tab", NavigationMove::Next},  {"shift+tab", NavigationMove::Previous}};
    const auto it = moves.find(key);
    return it == moves.end() ? std::nullopt : std::optional(it->second);
}

// Enter and Space go down and come up as the desktop's keys do: they hold the finger, press the
// focused button, and Enter submits a field. The key comes up in the next frame.
void PressKey(Console& console, ScriptedPlatform& platform, const std::string& key) {
    if (key == "enter" || key == "space") {
        if (key == "enter")
            platform.PressSubmit();
        // Apart from the finger that `input finger` holds, as Enter is from Space.
        const int fingerKey = key == "enter" ? 1 : 2;
        platform.HoldFingerKey(true, fingerKey);
        platform.Confirm(true);
        // This frame runs with the key held; without it the press and the release would fall
        // together and no frame would see the key down.
        console.RunFrames(1);
        platform.HoldFingerKey(false, fingerKey);
        platform.Confirm(false);
    } else if (key == "backspace") {
        platform.PressBackspace();
    } else if (key == "escape") {
        platform.PressBack();
    } else if (const auto move = MoveOfKey(key)) {
        platform.Navigate(*move);
    } else {
        // The offset 11 skips "usage: key " and leaves just the list of keys, so it must change
        // with the start of kKeyUsage.
        throw ConsoleError("key: unknown key " + key + " (" + std::string(kKeyUsage + 11) + ")");
    }
}

}  // namespace

// Searches the loaded scenes root by root and returns the first focused field it meets.
InputField* InputCommands::FocusedField(Engine& engine) {
    std::vector<InputField*> fields;
    for (Scene* scene : engine.Scenes().LoadedScenes()) {
        for (const auto& root : scene->Roots())
            root->GetComponentsInChildren(fields);
    }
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
        // Checked before the platform, so with no field focused this is the error reported,
        // whatever the platform.
        if (!FocusedField(engine))
            throw ConsoleError("type: no input field has the keyboard");
        Keyboard(engine, "type").Type(args[0]);
        console.RunFrames(1);
    });
    console.AddCommand("key", [&console, &engine](const Console::Args& args) {
        if (args.size() != 1)
            throw ConsoleError(kKeyUsage);
        PressKey(console, Keyboard(engine, "key"), args[0]);
        // For Enter and Space this is the second frame, the one that sees the key come up. An
        // unknown key has thrown by now and runs no frame.
        console.RunFrames(1);
    });
}

}  // namespace host
