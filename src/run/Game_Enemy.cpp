#include "run/Game_Enemy.h"

#include "host/Collider.h"
#include "host/render/SpriteRenderer.h"
#include "host/tween/TweenRunner.h"

void Game_Enemy::Start() {
    startingFlip = flipped;
    startPoint = transform().Position();
    boxCollider = gameObject().GetComponentInChildren<host::BoxCollider>();
    if (!sprite)
        sprite = GetComponent<host::SpriteRenderer>();
    EnemyMovement();
}

void Game_Enemy::EnemyMovement() {
    if (!endpoint)
        return;
    enemyMotion = host::Tweens(engine())
                      .Move(transform())
                      .To(endpoint->transform.Position())
                      .AtSpeed(kPatrolSpeed)
                      .Ease(host::Easing::Linear)
                      .Loops(-1, host::LoopType::Yoyo)
                      .Owner(gameObject())
                      .OnStep([this] { FlipCharacter(); });
}

void Game_Enemy::FlipCharacter() {
    flipped = !flipped;
}

void Game_Enemy::SetUpSkin(int index, const std::string& skinAnimationSet) {
    skin_Index = index;
    animationSet = skinAnimationSet;
    // Pictures of every skin but the first face the other way.
    if (index != 0 && sprite)
        sprite->flipX = !sprite->flipX;
}

void Game_Enemy::StopEnemies() {
    enemyMotion.Restart();
    enemyMotion.Kill();
}
