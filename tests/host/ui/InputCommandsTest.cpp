/*
 * Executes console commands for typing and keys against a running engine and checks what reaches
 * the input field and the back key. The fixture registers the commands, then loads a scene whose
 * builder hands back the field and records each submitted text. Bad commands must surface as
 * ConsoleError.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "host/Clock.h"
#include "host/Console.h"
#include "host/Engine.h"
#include "host/ScriptedPlatform.h"
#include "host/ui/Canvas.h"
#include "host/ui/InputCommands.h"
#include "host/ui/InputField.h"
#include "host/ui/RectTransform.h"

namespace {

// The console over a scene holding one input field.
struct InputConsole : ::testing::Test {
    // Order matters: the engine is built from the platform and clock, and the console from all of
    // these and the stream, so each must be declared before its users.
    host::ScriptedPlatform platform;
    host::ManualClock clock{{2026, 12, 22, 20, 0, 0}};
    host::Engine engine{platform, clock};
    std::ostringstream out;
    host::Console console{engine, platform, clock, out};
    // Null until the Form builder has run.
    host::InputField* field = nullptr;
    std::vector<std::string> submitted;

    InputConsole() {
        host::InputCommands::Register(console, engine);
        engine.Scenes().Register("Form", [this](host::Engine& e, host::Scene&) {
            host::GameObject& canvas = e.CreateObject("Canvas");
            canvas.AddComponent<host::Canvas>();
            host::GameObject& box = e.CreateObject("Field", &canvas);
            box.AddComponent<host::RectTransform>();
            field = &box.AddComponent<host::InputField>();
            field->onSubmit.Subscribe([this](const std::string& t) { submitted.push_back(t); });
        });
        // The tests use the field straight away, so the builder must have run before the
        // constructor ends.
        engine.Scenes().LoadScene("Form");
        console.RunFrames(1);
    }
};

}  // namespace

TEST_F(InputConsole, TypingNeedsAFocusedFieldAndKeysEditAndSubmitIt) {
    EXPECT_THROW(console.Execute("type Mira"), host::ConsoleError);
    field->ActivateInputField();
    // The quotes keep the space inside one argument and are not typed themselves; the markup
    // arrives as plain characters.
    console.Execute(R"(type "Mo <color=#f00>")");
    EXPECT_EQ(field->GetText(), "Mo <color=#f00>");
    // Two backspaces take off the > and one 0, which leaves the text submitted below.
    console.Execute("key backspace");
    console.Execute("key backspace");
    console.Execute("key enter");
    EXPECT_EQ(submitted, std::vector<std::string>{"Mo <color=#f0"});
    EXPECT_THROW(console.Execute("key f1"), host::ConsoleError);
    EXPECT_THROW(console.Execute("type"), host::ConsoleError);
}

TEST_F(InputConsole, EscapeIsTheBackKey) {
    bool back = false;
    engine.Scenes().Register("Watch", [&](host::Engine& e, host::Scene&) {
        struct Watch : host::Component {
            bool* seen = nullptr;
            // Nothing resets the flag, so one frame that sees the key is enough.
            void Update() override {
                if (engine().GetInput().GetBackKeyDown())
                    *seen = true;
            }
        };
        e.CreateObject("watch").AddComponent<Watch>().seen = &back;
    });
    engine.Scenes().LoadScene("Watch");
    console.RunFrames(2);
    // No frames are run after this, and only Update sets the flag, so the command itself has to
    // advance the engine.
    console.Execute("key escape");
    EXPECT_TRUE(back);
}
