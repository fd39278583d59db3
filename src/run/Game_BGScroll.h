#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "host/Component.h"
#include "host/tween/PathTween.h"
#include "host/tween/ValueTween.h"
#include "run/RunTypes.h"

namespace host {
class Image;
class SphereCollider;
class SpriteRenderer;
class Transform;
}  // namespace host

class Game_Enemy_InnerFear;
class Game_Player;
class Game_PlayerAnimationController;
class Game_PlayerScreen;
class Game_SceneController;

// Moves the child: it joins the waypoints of every room into one path, walks the child along it
// while the screen is held, and owns the run's level state that every run component tests. It
// also steers the bonus flyer, plays the death and revival sequences and ends the night.
class Game_BGScroll : public host::Component {
  public:
    static constexpr float kWalkSpeed = 3.0f;
    static constexpr float kFlyerSpeed = 5.0f;
    static constexpr float kFlyerReach = 3.0f;

    LevelState levelState = LevelState::Transition;
    Game_PlayerAnimationController* script_Animator = nullptr;
    Game_Enemy_InnerFear* script_InnerFear = nullptr;
    Game_SceneController* script_Scene = nullptr;
    Game_PlayerScreen* script_PlayerScreen = nullptr;
    Game_Player* script_Player = nullptr;
    host::GameObject* player = nullptr;
    host::SphereCollider* playerCollider = nullptr;
    host::Image* flash = nullptr;
    host::SpriteRenderer* playerSprite = nullptr;
    std::vector<host::Transform*> points;
    std::vector<glm::vec3> waypointList;
    std::vector<glm::vec3> waypoints;
    host::PathTween playerTween_Game;
    bool menuopened = true;
    host::Transform* startPosition = nullptr;
    host::GameObject* player_Bonus = nullptr;
    host::ValueTween<float> playerTween_Bonus;
    // Where a tutorial restart puts the child (its local position); the tutorial room's start.
    glm::vec3 tutorialRestartPosition{0.0f, 17.0f, 0.0f};

    void AddPoints(host::Transform& point);
    void AddWayPoints();
    void PlayerPath();
    void OnChangeWaypoint(int index);
    void StopMoving();
    void ResumeMove();
    void UpPlayer();
    void DownPlayer();
    void RestartTutorial();
    void PlayerDead();
    void PlayerRevive();
    void CloseOrOpenMenu(bool opened) { menuopened = opened; }
    bool MenuState() const { return menuopened; }
    void StopPlayerBonus();
    void RestartBonusTween();
    host::GameObject* GetBonusPlayer() const { return player_Bonus; }
    host::GameObject* GetNormalPlayer() const { return player; }

    // The last point the path reported (the console shows it); -1 before the first.
    int LastPointReached() const { return lastPointReached_; }

  private:
    void StartEndOfNight();
    void FinishEndOfNight();
    void MoveFlyerTo(float z);

    int lastPointReached_ = -1;
};
