#pragma once
#include "content/GameSetup.h"
#include "host/fwd.h"

// Creates the objects that live for the whole run before the first scene loads: the store,
// localisation and culture (PlayerServices), then the profile, the item manager with its seven
// stat components, the sound slots and the clip player, the support conversation on the profile,
// and the reminders and crash reporting. Each survives every scene load.
void CreatePersistentObjects(host::Engine& engine, const GameContext& context);
