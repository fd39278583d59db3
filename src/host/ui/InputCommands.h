#pragma once
#include "host/fwd.h"

namespace host {
class Console;
class InputField;

// The console's keyboard: `type TEXT` types into the focused input field and `key KEY` presses
// one key (enter, space, backspace, escape, the arrows, tab, shift+tab); each then runs one
// frame (Enter and Space two: down, then up). Typing with no field focused is an error, so a
// script never types into nothing.
class InputCommands {
  public:
    static void Register(Console& console, Engine& engine);
    // The input field that has the keyboard, or null.
    static InputField* FocusedField(Engine& engine);
};

}  // namespace host
