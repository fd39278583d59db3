#pragma once
#include <vector>

#include "host/Component.h"

// An item spot of a room: it holds one hidden object per item kind it can offer and shows one
// of them, chosen at random, when its room fills.
class Game_Items : public host::Component {
  public:
    std::vector<host::GameObject*> allItems;
    int itemIndex = 0;

    void SpawnItems();
};
