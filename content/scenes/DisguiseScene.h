#pragma once
#include "host/fwd.h"

// The scene "Disguise", the skin browser laid over the main menu or the skin draw: one sliding
// page with the skin standing in a soft light, the owned label and count, two arrows and a back
// button.
void RegisterDisguiseScene(host::Engine& engine);
