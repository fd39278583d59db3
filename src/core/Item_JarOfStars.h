#pragma once
#include "core/ItemStatComponent.h"

// Turns its item's level into the star coins one jar gives whenever the item manager announces new
// levels.
class Item_JarOfStars : public ItemStatComponent {
  public:
    static constexpr int kLevelTable[4] = {4, 6, 8, 10};

    int jarOfStars_Level = 0;
    int jarOfStars_TotalStars = 0;

  private:
    void SetItemStats() override;
};
