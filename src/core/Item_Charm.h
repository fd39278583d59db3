#pragma once
#include "core/ItemStatComponent.h"

// Turns its item's level into the chance in percent that a touching enemy runs away whenever the
// item manager announces new levels.
class Item_Charm : public ItemStatComponent {
  public:
    static constexpr int kLevelTable[4] = {5, 10, 20, 30};

    int charm_Level = 0;
    int charm_Percentage = 0;

  private:
    void SetItemStats() override;
};
