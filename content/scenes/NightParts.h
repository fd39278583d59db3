#pragma once
#include "host/fwd.h"

class Game_BGScroll;
class Game_Enemy_InnerFear;
class Game_ItemManager;
class Game_Player;
class Game_PlayerAnimationController;
class Game_PlayerScreen;
class Game_SceneController;

namespace host {
class Canvas;
}

// The pieces of the scene "Game" that its builders share while they wire one night together.
struct NightParts {
    Game_SceneController* scene = nullptr;
    Game_BGScroll* scroll = nullptr;
    Game_PlayerScreen* screen = nullptr;
    Game_PlayerAnimationController* animation = nullptr;
    Game_Player* player = nullptr;
    Game_Enemy_InnerFear* fear = nullptr;
    Game_ItemManager* items = nullptr;
    host::Transform* barAnchor = nullptr;
    host::GameObject* script = nullptr;  // carries the run controller and the path
    host::GameObject* child = nullptr;   // the walking child
    host::GameObject* camera = nullptr;  // the main camera
    host::GameObject* canvas = nullptr;  // the night's interface canvas
};

// Each dresses its part of the night once the base scene is built and wired: the fear meter and
// the child's contacts; enemies and traps; item effects and the bonus level.
void DressFearAndContacts(host::Engine& engine, NightParts& night);
void DressHazards(host::Engine& engine, NightParts& night);
void DressItemsAndBonus(host::Engine& engine, NightParts& night);
// The game-over screen over the night: the score block, the offer with its advertisement
// button, the end, leaderboard and share buttons, and the run's top panel that fades with it.
void DressGameOver(host::Engine& engine, NightParts& night);
// The tutorial's lessons, skip button and dialog, and the ending's texts; it needs the
// interface canvas and the intro panel.
void DressTutorial(host::Engine& engine, NightParts& night);
