#pragma once
#include "host/Component.h"
#include "run/RunTypes.h"

// The item effects of the run. This is the seam the pick-up bar uses; the lamp, the shield, the
// jar and the flower arrive with the item effects.
class Game_ItemManager : public host::Component {
  public:
    int holdingItem = -1;  // an ItemType value, or -1 while no item is held

    void ItemGet() {}
};
