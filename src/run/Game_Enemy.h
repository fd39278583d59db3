#pragma once
#include <glm/glm.hpp>

#include "host/Component.h"
#include "host/anim/AnimationSet.h"
#include "host/tween/ShakeTween.h"
#include "host/tween/Tween.h"
#include "host/tween/ValueTween.h"

namespace host {
class Animator;
class BoxCollider;
class Engine;
class SpriteRenderer;
}  // namespace host

// The kinds of shadow enemy: easy ones patrol without stopping, hard ones stop and go.
enum class EnemyType : int { Easy = 0, Hard = 1 };

// A shadow that patrols back and forth between where it stands and its end point, turning at
// each end; a hard one stops now and then. The teddy bear's shield destroys it and the charm
// scares it back to where it started.
class Game_Enemy : public host::Component {
  public:
    static constexpr float kPatrolSpeed = 3.0f;
    static constexpr float kShortestWalkSeconds = 1.0f;
    static constexpr float kLongestWalkSeconds = 5.0f;
    static constexpr float kStopSeconds = 1.5f;
    static constexpr float kFadeSeconds = 0.5f;

    EnemyType myType = EnemyType::Easy;
    host::GameObject* endpoint = nullptr;
    host::Animator* animator = nullptr;
    bool flipped = false;
    bool startingFlip = false;
    glm::vec3 startPoint{0.0f};
    host::BoxCollider* boxCollider = nullptr;
    host::SpriteRenderer* sprite = nullptr;
    host::Tween enemyMotion;  // the patrol
    float randomInterval = 0;
    int skin_Index = 0;

    // The facing and the picture are taken when the enemy first becomes active, so a room that
    // dresses it before its first frame (at the end of the frame it woke) finds them set.
    void Awake() override;
    void Start() override;
    void EnemyMovement();
    void FlipCharacter();
    void PauseHardEnemy();
    void ResumeHardEnemy();
    // Dresses the enemy in skin `index`; a null set keeps the animation it has.
    void SetUpSkin(int index, host::AnimationSetRef skinAnimation);
    // Gone for the rest of the night; its volume is off from this moment.
    void KillEnemy();
    // Fades out, reappears where it first stood and patrols again; `player` is not used.
    void RunAwayEnemy(host::GameObject* player);
    // Snaps the patrol back to where it began and ends it.
    void StopEnemies();

    // The enemy's fade-out or return while it is killed or scared away.
    const host::Tween& FadeMotion() const { return fadeMotion_; }
    // Enemies walking (or stopped, or fading) in the engine's scenes; for the console.
    static int CountActive(host::Engine& engine);

  private:
    void ShakeAndFadeOut();
    host::ValueTween<float> FadeSprite(float alpha);
    void SetVolume(bool enabled);
    void ScheduleNextStop();

    // Separate from the patrol, so the stop-and-go timer of a hard enemy, which keeps running,
    // can never pause a fade.
    host::Tween fadeMotion_;
    host::ShakeTween shake_;
};
