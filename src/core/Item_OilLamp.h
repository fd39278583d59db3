#pragma once
#include "core/ItemStatComponent.h"

// Turns its item's level into the lamp's burn time in seconds whenever the item manager announces
// new levels.
class Item_OilLamp : public ItemStatComponent {
  public:
    static constexpr float kLevelTable[4] = {5.0f, 6.0f, 7.0f, 8.0f};

    int oilLamp_Level = 0;
    float oilLamp_UsageDuration = 0;

  private:
    void SetItemStats() override;
};
