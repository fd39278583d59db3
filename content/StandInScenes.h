#pragma once
#include "host/fwd.h"

// Plain stand-ins for the menu scenes a night leads to, until those scenes are built: a title
// page for "MainMenu" whose button starts a new series of nights, and an "Upgrade" page that
// grants the upgrade step and goes on to the next night. Nothing stored is lost on the way.
void RegisterStandInScenes(host::Engine& engine);
