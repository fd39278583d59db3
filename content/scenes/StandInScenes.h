#pragma once
#include "host/fwd.h"

// Plain stand-ins for the menu scenes a night leads to, until those scenes are built: a title
// page for "MainMenu" whose button starts a new series of nights, and an "Upgrade" page that
// grants the upgrade step and goes on to the next night, and a "Memories" page laid over the
// pause menu that closes again with its back button or the back key. Nothing stored is lost.
void RegisterStandInScenes(host::Engine& engine);
