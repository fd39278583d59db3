#pragma once
#include "host/fwd.h"

// The title screen "MainMenu": the night field with the game's name, the child before its lit
// doorway, the records and coins, the main page's buttons, the settings page with its language
// and hint panels, and the leave dialog, all under a black cover that the menu lifts on entry.
void BuildMainMenuScene(host::Engine& engine, host::Scene& scene);
void RegisterMainMenuScene(host::Engine& engine);
