#pragma once
#include "host/Component.h"

namespace host {
class Collider;
}

// The lucky charm's volume around the child: each enemy that enters it may be scared back to
// where its patrol began, with the charm's chance.
class Item_Charm_Collider : public host::Component {
  public:
    static constexpr int kRollValues = 100;  // rolls run from 0 to 99 inclusive

    int charmtriggerPercentage = 0;  // the last roll

    void OnTriggerEnter(host::Collider& other) override;
};
