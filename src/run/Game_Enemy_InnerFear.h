#pragma once
#include "host/Component.h"

// The fear that climbs while the child stands still in the dark. This is the seam the rest of
// the run calls; the climb, the drain and the ripples arrive with the fear itself.
class Game_Enemy_InnerFear : public host::Component {
  public:
    float fear = 0;
    bool fearGrow = false;
    bool hasLight = false;

    void SubscribeHoldMouse() { subscribed_ = true; }
    void UnsubscribeHoldMouse() { subscribed_ = false; }
    void RestartInnerFear() { fear = 0; }
    bool IsSubscribed() const { return subscribed_; }

  private:
    bool subscribed_ = false;
};
