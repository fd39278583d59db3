#pragma once
#include "core/ItemStatComponent.h"

// Turns its item's level into the teddy's shield scale whenever the item manager announces new
// levels.
class Item_Teddy : public ItemStatComponent {
  public:
    static constexpr float kLevelTable[4] = {0.14f, 0.126f, 0.112f, 0.1f};

    int teddy_Level = 0;
    float teddy_ShieldRadius = 0;

  private:
    void SetItemStats() override;
};
