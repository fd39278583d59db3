#include "run/Game_Enemy.h"

#include "core/GameManager.h"
#include "host/Collider.h"
#include "host/anim/Animator.h"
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
    if (animator)
        animator->SetBool("Flip", flipped);
}

void Game_Enemy::SetUpSkin(int index, host::AnimationSetRef skinAnimation) {
    skin_Index = index;
    const GameManager* profile = GameManager::instance.Get();
    if (sprite && profile && index >= 0 &&
        static_cast<std::size_t>(index) < profile->skin_Sprite.size())
        sprite->sprite = profile->skin_Sprite[static_cast<std::size_t>(index)];
    if (animator && skinAnimation)
        animator->controller = std::move(skinAnimation);
    // Pictures of every skin but the first face the other way.
    if (index != 0 && sprite)
        sprite->flipX = !sprite->flipX;
    if (animator) {
        animator->SetBool("Flip", startingFlip);
        animator->Refresh();
    }
}

void Game_Enemy::StopEnemies() {
    enemyMotion.Restart();
    enemyMotion.Kill();
}
