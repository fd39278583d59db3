#pragma once
#include "host/Component.h"

// The child's contact handler. This is the seam touch control and the path use; the contact
// table arrives with the enemies, traps and items.
class Game_Player : public host::Component {
  public:
    bool immortal = false;
    bool cangetitem = false;

    void GotTheItem() { cangetitem = false; }
};
