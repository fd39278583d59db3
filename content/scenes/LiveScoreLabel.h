#pragma once
#include <cstdint>

#include "host/Component.h"

namespace host {
class Text;
}
class Game_SceneController;

// Shows the night's running score on the score board as it grows, in whole numbers.
class LiveScoreLabel : public host::Component {
  public:
    Game_SceneController* scene = nullptr;
    host::Text* label = nullptr;

    void Update() override;

  private:
    std::int64_t shown_ = -1;
};
