#pragma once
#include "host/fwd.h"

// The scene "Gacha", the skin draw: the night sky with the moon, the star coins against the
// price, the drawn skin arriving in a burst of stars, and the draw button with its price.
void RegisterGachaScene(host::Engine& engine);
