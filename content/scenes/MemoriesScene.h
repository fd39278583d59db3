#pragma once
#include "host/fwd.h"

// The scene "Memories", laid on top of the main menu or of the paused night: a card listing the
// seven items with what they do at their levels, the forget button with its dialog, the white
// flash of forgetting and the back button.
void BuildMemoriesScene(host::Engine& engine, host::Scene& scene);
void RegisterMemoriesScene(host::Engine& engine);
