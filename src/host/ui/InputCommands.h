#pragma once
#include "host/fwd.h"

namespace host {
class Console;
class InputField;

// The console's keyboard: `type TEXT` types into the focused input field and `key
// enter|backspace|escape` presses one key; each then runs one frame. Typing with no field
// focused is an error, so a script never types into nothing.
class InputCommands {
  public:
    static void Register(Console& console, Engine& engine);
    // The input field that has the keyboard, or null.
    static InputField* FocusedField(Engine& engine);
};

}  // namespace host
