#pragma once
#include "core/ItemStatComponent.h"

// Turns its item's level into the seconds between bonus stars whenever the item manager announces
// new levels.
class Item_Dandelion : public ItemStatComponent {
  public:
    static constexpr float kLevelTable[4] = {1.0f, 0.8f, 0.6f, 0.4f};

    int dandelion_Level = 0;
    float dandelion_SpawnRate = 0;

  private:
    void SetItemStats() override;
};
