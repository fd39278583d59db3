#pragma once

class Game_SceneController;

// Holds the night still under the pause menu and the tutorial's skip dialog: presses and
// releases no longer reach touch control, and the child, its path and the score stop. The time
// scale is left to the caller, which stops it on its own beat.
class NightFreeze {
  public:
    static void Hold(Game_SceneController& night);
    // Game time runs again and presses and releases are heard; the child waits for the next
    // press to walk on.
    static void Release(Game_SceneController& night);
};
