/*
 * Drives the child's walk through a night, with `levelState` deciding what each call may do.
 * Points are gathered first, then joined into one path that starts out paused; resuming and
 * stopping only play and pause that tween. The path's waypoint callback turns the child and, at
 * the last point, starts the closing fade, which leads to the next scene or the tutorial's last
 * step. In the bonus state the same stop and resume calls steer the flyer instead.
 */
#include "run/Game_BGScroll.h"

#include <glm/gtc/epsilon.hpp>

#include "core/ProfileAccess.h"
#include "host/Collider.h"
#include "host/Engine.h"
#include "host/render/SpriteRenderer.h"
#include "host/tween/TweenRunner.h"
#include "host/ui/Image.h"
#include "run/Game_Enemy_InnerFear.h"
#include "run/Game_Player.h"
#include "run/Game_PlayerAnimationController.h"
#include "run/Game_PlayerScreen.h"
#include "run/Game_SceneController.h"
#include "run/RunServices.h"
#include "scenes/base/SceneNames.h"

namespace {
constexpr float kEndFadeSeconds = 1.5f;
constexpr float kFlashSeconds = 2.0f;
constexpr float kEndSpeedMultiplier = 0.5f;
}  // namespace

void Game_BGScroll::AddPoints(host::Transform& point) {
    points.push_back(&point);
}

// Positions are read here, once, so each room must have added its points and stand in its final
// place before this call. The list is rebuilt from `points`, so a second call does not double the
// path.
void Game_BGScroll::AddWayPoints() {
    waypointList.clear();
    for (host::Transform* point : points)
        waypointList.push_back(point->Position());
    waypoints = waypointList;
    PlayerPath();
}

void Game_BGScroll::PlayerPath() {
    levelState = LevelState::Normal;
    lastPointReached_ = -1;
    playerTween_Game = host::Tweens(engine())
                           .Path(player->transform, waypoints)
                           .AtSpeed(kWalkSpeed)
                           .Owner(*player)
                           .OnWaypoint([this](int index) { OnChangeWaypoint(index); });
    // Needs the Normal state set above, since StopMoving ignores the path in other states. The
    // tween is paused below in either case; this call also halts the walking animation.
    if (menuopened)
        StopMoving();
    if (script_PlayerScreen)
        script_PlayerScreen->FollowObject();
    playerTween_Game.Pause();
}

void Game_BGScroll::OnChangeWaypoint(int index) {
    lastPointReached_ = index;
    const int count = static_cast<int>(waypoints.size());
    if (index < count && script_Animator) {
        glm::vec3 toNext =
            waypoints[static_cast<std::size_t>(index)] - player->transform.Position();
        // Normalizing a zero vector would divide by zero and hand NaN to the animator, so a child
        // standing exactly on the point passes a zero direction.
        if (glm::length(toNext) > 0.0f)
            toNext = glm::normalize(toNext);
        script_Animator->SetAnimationDirection(toNext.x, toNext.y);
    }
    if (index == count - 1)
        StartEndOfNight();
}

// Leaving the Normal state makes StopMoving and ResumeMove do nothing, so the child walks on at
// half speed through the fade whatever the input.
void Game_BGScroll::StartEndOfNight() {
    levelState = LevelState::Transition;
    ProfileAccess::PlayOnce(ProfileAccess::Sound::FadeWhite);
    if (script_PlayerScreen)
        script_PlayerScreen->UnsubscribeTouch();
    playerTween_Game.SetSpeedMultiplier(kEndSpeedMultiplier);
    auto& tweens = host::Tweens(engine());
    if (playerSprite) {
        tweens
            .Alpha([s = playerSprite] { return s->color; },
                   [s = playerSprite](glm::vec4 c) { s->color = c; })
            .To(0.0f)
            .Over(kEndFadeSeconds)
            .Owner(playerSprite->gameObject());
    }
    // The flash takes 2 seconds against the sprite's 1.5, so the child has vanished before the
    // night is finished. Without a flash there is nothing to wait for and the night finishes at
    // once.
    if (flash) {
        tweens.Alpha([f = flash] { return f->color; }, [f = flash](glm::vec4 c) { f->color = c; })
            .To(1.0f)
            .Over(kFlashSeconds)
            .Owner(flash->gameObject())
            .OnComplete([this] { FinishEndOfNight(); });
    } else {
        FinishEndOfNight();
    }
}

void Game_BGScroll::FinishEndOfNight() {
    // A tutorial run leaves here, before the win is recorded or the level raised, so it does not
    // change progress.
    if (RunServices::IsTutorialRun(engine())) {
        if (script_Scene)
            script_Scene->ShowTutorial7(flash);
        return;
    }
    if (script_Scene)
        script_Scene->RecordStuffWin();
    // Raises the level before choosing the scene: if the new level is 4, an upgrade level of 3
    // leads to the upgrade scene, and one of 4 goes straight to the next night.
    const int newLevel = ProfileAccess::IncreaseLevel();
    const char* next =
        newLevel > ProfileAccess::UpgradeLevel() ? SceneNames::kUpgrade : SceneNames::kGame;
    engine().Scenes().LoadScene(next);
}

void Game_BGScroll::StopMoving() {
    if (levelState == LevelState::Normal) {
        playerTween_Game.Pause();
        if (script_Animator)
            script_Animator->StopAnimation();
    }
    if (levelState == LevelState::Bonus)
        UpPlayer();
}

void Game_BGScroll::ResumeMove() {
    // `menuopened` starts out true, so nothing moves until CloseOrOpenMenu(false) has been called.
    if (menuopened)
        return;
    if (levelState == LevelState::Normal) {
        playerTween_Game.Play();
        if (script_Animator)
            script_Animator->StartAnimation();
    }
    if (levelState == LevelState::Bonus)
        DownPlayer();
}

void Game_BGScroll::MoveFlyerTo(float z) {
    // The running tween is killed first, or two tweens would write the same z. As the new one runs
    // by speed, its time follows the distance: from -3 to 3 at 5 units a second takes 1.2 seconds,
    // from the middle 0.6.
    StopPlayerBonus();
    if (!player_Bonus)
        return;
    host::Transform& t = player_Bonus->transform;
    playerTween_Bonus =
        host::Tweens(engine())
            .Float([&t] { return t.localPosition.z; }, [&t](float v) { t.localPosition.z = v; })
            .To(z)
            .AtSpeed(kFlyerSpeed)
            .Ease(host::Easing::Linear)
            .Owner(*player_Bonus);
}

void Game_BGScroll::UpPlayer() {
    MoveFlyerTo(-kFlyerReach);
}

void Game_BGScroll::DownPlayer() {
    MoveFlyerTo(kFlyerReach);
}

void Game_BGScroll::StopPlayerBonus() {
    if (playerTween_Bonus)
        playerTween_Bonus.Kill();
}

void Game_BGScroll::RestartBonusTween() {
    if (player_Bonus && startPosition)
        player_Bonus->transform.SetPosition(startPosition->Position());
    playerTween_Bonus.Pause();
}

void Game_BGScroll::RestartTutorial() {
    // The old path must end before the move, as both drive the same transform. PlayerPath then
    // builds a new one from the stored waypoints, again paused, once the child has arrived.
    playerTween_Game.Kill();
    host::Transform& t = player->transform;
    host::Tweens(engine())
        .MoveLocal(t)
        .To(tutorialRestartPosition)
        .Owner(*player)
        .OnComplete([this] { PlayerPath(); });
}

void Game_BGScroll::PlayerDead() {
    if (script_InnerFear)
        script_InnerFear->UnsubscribeHoldMouse();
    // In the Dead state, holding or releasing no longer affects the path. It is paused, not
    // killed, so a revived child can go on from where it stopped.
    levelState = LevelState::Dead;
    playerTween_Game.Pause();
    if (playerCollider)
        playerCollider->SetEnabled(false);
    auto& tweens = host::Tweens(engine());
    if (playerSprite) {
        tweens
            .Alpha([s = playerSprite] { return s->color; },
                   [s = playerSprite](glm::vec4 c) { s->color = c; })
            .To(0.0f)
            .Over(1.0f)
            .Owner(playerSprite->gameObject());
    }
    host::ShakeSettings shake;
    shake.strength = 0.1f;
    shake.vibrato = 20;
    shake.randomnessDegrees = 90.0f;
    shake.snapping = false;
    shake.fadeOut = false;
    tweens.ShakePosition(player->transform, 0.5f, shake).Owner(*player);
    if (script_Animator)
        script_Animator->StopAnimation();
}

void Game_BGScroll::PlayerRevive() {
    // Only the state is restored here; the path stays paused until ResumeMove plays it.
    levelState = LevelState::Normal;
    if (script_InnerFear)
        script_InnerFear->RestartInnerFear();
    if (playerCollider)
        playerCollider->SetEnabled(true);
    if (script_Player)
        script_Player->immortal = true;
    auto& tweens = host::Tweens(engine());
    host::Sequence blink = tweens.CreateSequence().Owner(*player);
    // Pairs of target alpha and seconds, played one after another. They add up to 3 seconds (four
    // times 0.5, then 1), which is how long the child stays immortal, and the last one leaves the
    // sprite fully opaque.
    const std::pair<float, float> steps[] = {
        {0.5f, 0.5f}, {0.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.5f}, {1.0f, 1.0f}};
    for (const auto& [alpha, seconds] : steps) {
        if (!playerSprite)
            break;
        blink.Append(tweens
                         .Alpha([s = playerSprite] { return s->color; },
                                [s = playerSprite](glm::vec4 c) { s->color = c; })
                         .To(alpha)
                         .Over(seconds));
    }
    blink.OnComplete([this] {
        if (script_Player)
            script_Player->immortal = false;
        if (script_InnerFear)
            script_InnerFear->SubscribeHoldMouse();
    });
}
