#pragma once
#include "core/ItemStatComponent.h"

// Turns its item's level into the chance in percent that an item slot is filled whenever the item
// manager announces new levels.
class Item_Clover : public ItemStatComponent {
  public:
    static constexpr int kLevelTable[4] = {60, 70, 80, 100};

    int clover_Level = 0;
    int clover_Percentage = 0;

  private:
    void SetItemStats() override;
};
