#pragma once
#include "host/Component.h"

namespace host {
class Collider;
}
class Game_ItemManager;

// The teddy bear's bubble: a volume around the child, larger than the child's own, that
// destroys the enemies it meets and bursts on the last hit it can take.
class Game_Item_Shield : public host::Component {
  public:
    Game_ItemManager* items = nullptr;
    int totalShieldAmount = 1;
    int currentShieldAmount = 0;

    void RestartShield() { currentShieldAmount = totalShieldAmount; }

    void Start() override;
    void OnTriggerEnter(host::Collider& other) override;
};
