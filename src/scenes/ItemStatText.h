#pragma once
#include <string>

// What the player reads for an item's stat at each level, as the upgrade and memories scenes
// show it: the value with its unit in the culture's own numbers ("13.5cm", in German "13,5cm"),
// plain at level 1 and in the level's colour from level 2 on, the last level marked " (MAX)".
class ItemStatText {
  public:
    enum class Item { Teddy, OilLamp, JarOfStars, Dandelion, StoryBook, Clover, Charm };
    static constexpr int kFirstLevel = 1;
    static constexpr int kLastLevel = 4;

    // The value and unit at `level` (1 to 4); empty for any other level.
    static std::string Value(Item item, int level);
    // The value as shown: coloured by level and marked at the last; empty outside 1 to 4.
    static std::string Shown(Item item, int level);
};
