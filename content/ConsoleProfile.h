#pragma once
#include "host/fwd.h"

namespace host {
class Console;
}

// The console's view of the player state: `prefs` lists the store, `setpref KEY int|float|string
// VALUE` writes one key, and `dump` gains a `profile` section.
void RegisterProfileConsole(host::Console& console, host::Engine& engine);
