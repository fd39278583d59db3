#pragma once
#include "core/ItemStatComponent.h"

// Turns its item's level into the seconds the fear takes to fill whenever the item manager
// announces new levels.
class Item_StoryBook : public ItemStatComponent {
  public:
    static constexpr float kLevelTable[4] = {3.0f, 4.0f, 5.0f, 6.0f};

    int storyBook_Level = 0;
    float storyBook_FearEndurance = 0;

  private:
    void SetItemStats() override;
};
