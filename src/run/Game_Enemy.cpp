/*
 * Moves a shadow with one endless tween and handles the ways that patrol can end. Start fixes the
 * home position and launches the patrol; each finished leg turns the facing, and a hard enemy
 * alternates two timers that pause and resume the same tween. Being killed or scared turns the
 * volume off, ends the patrol and starts a tremble and a fade; a scare then leads back into
 * EnemyMovement. Patrol, fade and shake have separate handles, so each can be stopped alone.
 */
#include "run/Game_Enemy.h"

#include "core/GameManager.h"
#include "host/Collider.h"
#include "host/ComponentRegistry.h"
#include "host/Engine.h"
#include "host/anim/Animator.h"
#include "host/render/SpriteRenderer.h"
#include "host/tween/TweenRunner.h"

namespace {
// The tremble of a shadow that is hit or scared.
constexpr float kShakeSeconds = 0.5f;
const host::ShakeSettings kShake{.strength = 0.1f,
                                 .vibrato = 20,
                                 .randomnessDegrees = 90.0f,
                                 .snapping = false,
                                 .fadeOut = false};
}  // namespace

void Game_Enemy::Awake() {
    // Taken before any leg can toggle flipped; dressing and scaring both go back to this facing.
    startingFlip = flipped;
    if (!sprite)
        sprite = GetComponent<host::SpriteRenderer>();
}

void Game_Enemy::Start() {
    // Must come before EnemyMovement, whose tween starts changing the position.
    startPoint = transform().Position();
    boxCollider = gameObject().GetComponentInChildren<host::BoxCollider>();
    EnemyMovement();
}

void Game_Enemy::EnemyMovement() {
    if (endpoint) {
        // The end position is read once, here. At 3 units a second a 6-unit leg takes 2 s, and the
        // yoyo runs it back and forth without end.
        enemyMotion = host::Tweens(engine())
                          .Move(transform())
                          .To(endpoint->transform.Position())
                          .AtSpeed(kPatrolSpeed)
                          .Ease(host::Easing::Linear)
                          .Loops(-1, host::LoopType::Yoyo)
                          .Owner(gameObject())
                          .OnStep([this] { FlipCharacter(); });
    }
    if (myType == EnemyType::Hard)
        ScheduleNextStop();
}

void Game_Enemy::ScheduleNextStop() {
    randomInterval = engine().GetRandom().Range(kShortestWalkSeconds, kLongestWalkSeconds);
    Invoke("PauseHardEnemy", randomInterval, [this] { PauseHardEnemy(); });
}

void Game_Enemy::FlipCharacter() {
    flipped = !flipped;
    if (animator)
        animator->SetBool("Flip", flipped);
}

void Game_Enemy::PauseHardEnemy() {
    // Pausing keeps the tween's progress, so the walk resumes from the same spot in the same
    // direction.
    enemyMotion.Pause();
    if (animator)
        animator->SetBool("Stopped", true);
    Invoke("ResumeHardEnemy", kStopSeconds, [this] { ResumeHardEnemy(); });
}

void Game_Enemy::ResumeHardEnemy() {
    enemyMotion.Play();
    if (animator)
        animator->SetBool("Stopped", false);
    ScheduleNextStop();
}

void Game_Enemy::SetUpSkin(int index, host::AnimationSetRef skinAnimation) {
    skin_Index = index;
    const GameManager* profile = GameManager::instance.Get();
    // An index outside the profile's list keeps the current picture, though skin_Index still
    // records it.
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

void Game_Enemy::KillEnemy() {
    SetVolume(false);
    enemyMotion.Kill();
    ShakeAndFadeOut();
    // The object stays active for the half-second fade, harmless because its volume is already
    // off.
    fadeMotion_ = FadeSprite(0.0f).OnComplete([this] { gameObject().SetActive(false); });
}

void Game_Enemy::RunAwayEnemy(host::GameObject* /*player*/) {
    SetVolume(false);
    enemyMotion.Kill();
    ShakeAndFadeOut();
    fadeMotion_ = FadeSprite(0.0f).OnComplete([this] {
        // Shake and fade both last 0.5 s, so the shake is ended first or it could still move the
        // shadow off its start point.
        shake_.Kill();
        transform().SetPosition(startPoint);
        // The new patrol sets out as the first one did, so the facing starts over with it;
        // keeping the old one would leave the shadow walking backwards after an odd leg.
        flipped = startingFlip;
        if (animator)
            animator->SetBool("Flip", startingFlip);
        // The return replaces the handle of the fade-out, so StopEnemies can cancel either half.
        fadeMotion_ = FadeSprite(1.0f).OnComplete([this] {
            SetVolume(true);
            EnemyMovement();
        });
    });
}

void Game_Enemy::StopEnemies() {
    // Restart has to precede Kill: a killed patrol can no longer be rewound.
    enemyMotion.Restart();
    enemyMotion.Kill();
    // A scared enemy must not come back to patrol an emptied room.
    fadeMotion_.Kill();
    shake_.Kill();
}

// Starts just the tremble; the callers start the fade and keep its handle.
void Game_Enemy::ShakeAndFadeOut() {
    shake_ = host::Tweens(engine())
                 .ShakePosition(transform(), kShakeSeconds, kShake)
                 .Owner(gameObject());
}

// With no picture the tween still runs its time, so the completion steps of a kill or scare still
// happen.
host::ValueTween<float> Game_Enemy::FadeSprite(float alpha) {
    host::SpriteRenderer* picture = sprite;
    return host::Tweens(engine())
        .Alpha([picture] { return picture ? picture->color : glm::vec4(0.0f); },
               [picture](glm::vec4 c) {
                   if (picture)
                       picture->color = c;
               })
        .To(alpha)
        .Over(kFadeSeconds)
        .Owner(gameObject());
}

void Game_Enemy::SetVolume(bool enabled) {
    if (boxCollider)
        boxCollider->SetEnabled(enabled);
}

int Game_Enemy::CountActive(host::Engine& engine) {
    int count = 0;
    engine.Registry().ForEachLive([&count](host::Component& c) {
        if (dynamic_cast<Game_Enemy*>(&c))
            ++count;
    });
    return count;
}
