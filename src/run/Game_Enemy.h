#pragma once
#include <glm/glm.hpp>

#include "host/Component.h"
#include "host/anim/AnimationSet.h"
#include "host/tween/ValueTween.h"

namespace host {
class Animator;
class BoxCollider;
class SpriteRenderer;
}  // namespace host

// The kinds of shadow enemy: easy ones patrol without stopping, hard ones stop and go.
enum class EnemyType : int { Easy = 0, Hard = 1 };

// A shadow that patrols between where it stands and its end point. For now it carries only what
// a room needs to fill and empty its slots: the patrol, the skin it is dressed in and the snap
// back that ends the patrol; stop-and-go, the shield kill and running away come with the enemies.
class Game_Enemy : public host::Component {
  public:
    static constexpr float kPatrolSpeed = 3.0f;

    EnemyType myType = EnemyType::Easy;
    host::GameObject* endpoint = nullptr;
    host::Animator* animator = nullptr;
    bool flipped = false;
    bool startingFlip = false;
    glm::vec3 startPoint{0.0f};
    host::BoxCollider* boxCollider = nullptr;
    host::SpriteRenderer* sprite = nullptr;
    host::ValueTween<glm::vec3> enemyMotion;
    int skin_Index = 0;

    void Start() override;
    void EnemyMovement();
    void FlipCharacter();
    // Dresses the enemy in skin `index`; a null set keeps the animation it has.
    void SetUpSkin(int index, host::AnimationSetRef skinAnimation);
    // Snaps the patrol back to where it began and ends it.
    void StopEnemies();
};
