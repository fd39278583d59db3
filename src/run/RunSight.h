#pragma once
#include <nlohmann/json.hpp>

class Game_SceneController;

// The console's account of what the player sees of a night: where the child stands, where its
// path leads, and the shadows, spikes, mud, items and stars in view, all in reference screen
// coordinates (origin top left) so that a script plays by sight as a person does.
class RunSight {
  public:
    // {"sight": …}; {"sight": null} while the night has no camera or no path.
    static nlohmann::json Describe(const Game_SceneController& night);
};
