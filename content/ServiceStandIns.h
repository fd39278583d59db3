#pragma once
#include "content/GameSetup.h"
#include "host/fwd.h"

namespace host {
class Console;
}

// The outside services the game reaches on a phone, stood in for on the desktop: both ad
// networks with their full-screen advertisement and banner strip, the analytics service that
// writes `events.jsonl` in the data folder, and the share sheet. The game's components that use
// them (the three advertising components on the profile, the analytics manager) are made here
// too, with their identifiers from the settings. Each lives for the whole run.
void CreateServiceStandIns(host::Engine& engine, const GameContext& context);

// `ads ready|none|finish|skip`, `events`, and the `ads` section of `dump`.
void RegisterServiceConsole(host::Console& console, host::Engine& engine);
