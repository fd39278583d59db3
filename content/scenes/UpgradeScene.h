#pragma once
#include "host/fwd.h"

// The scene "Upgrade" between two nights: seven item cards of which two are offered, the
// "or" between them, the commit button, the advertised reroll, a confirmation dialog and the
// white flash into the next night.
void RegisterUpgradeScene(host::Engine& engine);
