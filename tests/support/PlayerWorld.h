#pragma once
#include "host/i18n/Culture.h"
#include "host/prefs/Prefs.h"
#include "host/prefs/PrefsStore.h"
#include "host/testing/TestWorld.h"

// A test world with its own store in memory and the en_US culture installed, so static game
// helpers and the profile read and write only this test's records.
struct PlayerWorld {
    host::PrefsStore store;
    host::Prefs::Use useStore{store};
    host::Culture culture{"en_US"};
    host::Culture::Use useCulture{culture};
    host::testing::TestWorld world;

    host::Engine& engine() { return world.engine(); }
};
