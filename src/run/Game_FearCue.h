#pragma once
#include "host/Component.h"

namespace host {
class Image;
class Transform;
}  // namespace host

class Game_BGScroll;
class Game_Enemy_InnerFear;

// The fear told by a shape rather than by light: a ring around the child that fills as the fear
// climbs and empties as it drains, for a player who turned the cue on. The moon's eclipse and
// the child's fading stay as they are beside it.
class Game_FearCue : public host::Component {
  public:
    Game_Enemy_InnerFear* fear = nullptr;
    Game_BGScroll* scroll = nullptr;
    host::Transform* childAnchor = nullptr;
    host::Image* img_FearCue = nullptr;

    // After the fear has moved this frame.
    void LateUpdate() override;
};
