#pragma once
#include "host/Component.h"

namespace host {
class Text;
}

// Writes what each of the seven items does at its current level: the item's localised term
// followed by the level's value, coloured from level 2 on and marked at the last level.
class Memories_ItemStatus : public host::Component {
  public:
    host::Text* text_Teddy = nullptr;
    host::Text* text_OilLamp = nullptr;
    host::Text* text_JarOfStars = nullptr;
    host::Text* text_Dandelion = nullptr;
    host::Text* text_StoryBook = nullptr;
    host::Text* text_Clover = nullptr;
    host::Text* text_Charm = nullptr;

    // A level outside 1 to 4 leaves its item's text as it is.
    void GetItemStats();
};
