/*
 * Drives one number, the fear, with tweens: letting go of the screen starts a climb that ends the
 * run when it completes, and pressing starts a drain back to zero. Both first kill the three
 * running tweens and then start a matching set for the fear, the moon and the child's sprite, so
 * the picture stays in step with the value. Update reads what the fear tween writes and plays a
 * pooled ripple when the value lands on a milestone not yet rung. Presses and releases reach it
 * only between SubscribeHoldMouse and UnsubscribeHoldMouse.
 */
#include "run/Game_Enemy_InnerFear.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "core/ItemManager.h"
#include "core/ObjectPoolerScript.h"
#include "core/PrefKeys.h"
#include "core/ProfileAccess.h"
#include "host/Engine.h"
#include "host/Platform.h"
#include "host/prefs/Prefs.h"
#include "host/render/SpriteRenderer.h"
#include "host/tween/TweenRunner.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "run/Game_BGScroll.h"
#include "run/Game_SceneController.h"
#include "run/RunServices.h"

namespace {
constexpr float kRippleScale = 0.5f;
constexpr float kRippleGrowSeconds = 1.0f;
// The fade outlasts the growth by 0.05 s, so the growth is over when the fade's end sets the scale
// back to zero.
constexpr float kRippleFadeSeconds = 1.05f;
}  // namespace

void Game_Enemy_InnerFear::Start() {
    ResetFearMilestones();
}

void Game_Enemy_InnerFear::OnDisable() {
    UnsubscribeHoldMouse();
}

void Game_Enemy_InnerFear::OnDestroy() {
    UnsubscribeHoldMouse();
}

// An id of zero means not subscribed, so a second call adds no second handler.
void Game_Enemy_InnerFear::SubscribeHoldMouse() {
    host::Input& input = engine().GetInput();
    if (!pressSubscription_) {
        pressSubscription_ =
            input.pointerPressed.Subscribe([this](const host::PointerEvent& e) { OnPress(e); });
    }
    if (!releaseSubscription_) {
        releaseSubscription_ =
            input.pointerReleased.Subscribe([this](const host::PointerEvent& e) { OnRelease(e); });
    }
}

// The handlers capture this, so they must be gone before the object is. OnDisable and OnDestroy
// both come here; zeroing the ids leaves the second call nothing to remove.
void Game_Enemy_InnerFear::UnsubscribeHoldMouse() {
    host::Input& input = engine().GetInput();
    if (pressSubscription_)
        input.pointerPressed.Unsubscribe(pressSubscription_);
    if (releaseSubscription_)
        input.pointerReleased.Unsubscribe(releaseSubscription_);
    pressSubscription_ = 0;
    releaseSubscription_ = 0;
}

void Game_Enemy_InnerFear::OnPress(const host::PointerEvent&) {
    fearGrow = false;
    ResetFearMilestones();
    // Stuck in mud, a press only silences the ripples: the fear keeps what it has.
    if (!(scene && scene->trapped))
        FearFurther();
}

void Game_Enemy_InnerFear::OnRelease(const host::PointerEvent&) {
    if (hasLight || (scene && scene->trapped))
        return;
    if (scroll && scroll->levelState == LevelState::Normal) {
        fearGrow = true;
        FearCloser();
    }
}

void Game_Enemy_InnerFear::KillTweens() {
    fearTweener.Kill();
    eclipseTweener.Kill();
    playerTween.Kill();
}

float Game_Enemy_InnerFear::EnduranceSeconds() const {
    ItemManager* items = ItemManager::instance.Get();
    return items ? items->StoryBook_FearEndurance() : kFallbackEnduranceSeconds;
}

// Each climb is a fresh change of fixed length from wherever the fear stands, so letting go at
// any value loses the night exactly one still second plus the endurance later.
void Game_Enemy_InnerFear::FearCloser() {
    // A tutorial run lets the fear climb only while tutorialMode1 is set. The return comes before
    // KillTweens, so a drain already running goes on.
    if (RunServices::IsTutorialRun(engine())) {
        GameManager* profile = GameManager::instance.Get();
        if (!profile || !profile->tutorialMode1)
            return;
    }
    KillTweens();
    // All three tweens share one duration, so the moon is covered and the child invisible just as
    // the fear peaks. With the fallback of 3 s, a climb from 40 waits 1 s, then rises 20 a second
    // and ends the run at 4 s.
    const float endurance = EnduranceSeconds();
    fearTweener = FearTo(kFearPeak, endurance).OnComplete([this] {
        if (scene)
            scene->GameOver();
    });
    eclipseTweener = MoonTo(kMoonCovered, endurance);
    playerTween = ChildAlphaTo(0.0f, endurance);
}

void Game_Enemy_InnerFear::FearFurther() {
    KillTweens();
    // The drain has the still second too: the fear holds for 1 s after the press and reaches zero
    // at 3 s.
    fearTweener = FearTo(0.0f, kDrainSeconds);
    eclipseTweener = MoonTo(kMoonClear, kDrainSeconds);
    playerTween = ChildAlphaTo(1.0f, kDrainSeconds);
}

void Game_Enemy_InnerFear::RestartInnerFear() {
    // A tween left alive would write its own value over the zero set below.
    KillTweens();
    fearMilestone = 0;
    ResetFearMilestones();
    if (image_BlackMoon) {
        if (auto* rect = image_BlackMoon->GetComponent<host::RectTransform>())
            rect->anchoredPosition = kMoonClear;
    }
    playerTween = ChildAlphaTo(1.0f, kRestartFadeSeconds);
}

void Game_Enemy_InnerFear::ResetFearMilestones() {
    fearMilestones_List = fearMilestones_Array;
}

void Game_Enemy_InnerFear::Update() {
    if (fearGrow)
        CheckMilestones();
}

// A value the fear jumps over between two frames rings nothing in this climb.
void Game_Enemy_InnerFear::CheckMilestones() {
    const int reached = static_cast<int>(std::trunc(fearMilestone));
    auto hit = std::find(fearMilestones_List.begin(), fearMilestones_List.end(), reached);
    if (hit == fearMilestones_List.end())
        return;
    // Erasing it keeps a fear of 30.2 and then 30.7 from ringing milestone 30 on both frames. It
    // is spent even when the pool has no ripple to give.
    fearMilestones_List.erase(hit);
    host::GameObject* ripple = pooler ? pooler->GetPooledObject() : nullptr;
    if (auto* rippleFear = ripple ? ripple->GetComponent<Game_Enemy_InnerFear>() : nullptr)
        rippleFear->FearRipple();
}

void Game_Enemy_InnerFear::FearRipple() {
    if (host::Prefs::GetInt(PrefKeys::VIBRATION_STATUS, 1) == 1)
        engine().GetPlatform().Vibrate(kRippleVibrationMs);
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Effect_Fear);
    auto& tweens = host::Tweens(engine());
    tweens.Scale(transform())
        .To(glm::vec3(kRippleScale))
        .Over(kRippleGrowSeconds)
        .Owner(gameObject());
    host::SpriteRenderer* sprite = GetComponent<host::SpriteRenderer>();
    if (!sprite)
        return;
    // The fade of the last play left this pooled sprite at alpha zero.
    sprite->color.a = 1.0f;
    tweens.Alpha([sprite] { return sprite->color; }, [sprite](glm::vec4 c) { sprite->color = c; })
        .To(0.0f)
        .Over(kRippleFadeSeconds)
        .Owner(gameObject())
        .OnComplete([this] {
            // Back at zero scale, so the next play grows from nothing again.
            transform().localScale = glm::vec3(0.0f);
            gameObject().SetActive(false);
        });
}

host::ValueTween<float> Game_Enemy_InnerFear::FearTo(float value, float seconds) {
    return host::Tweens(engine())
        .Float([this] { return fearMilestone; }, [this](float v) { fearMilestone = v; })
        .To(value)
        .Over(seconds)
        .Delay(kStillSeconds)
        .Ease(host::Easing::Linear)
        .Owner(gameObject());
}

host::ValueTween<glm::vec2> Game_Enemy_InnerFear::MoonTo(glm::vec2 position, float seconds) {
    auto* rect = image_BlackMoon ? image_BlackMoon->GetComponent<host::RectTransform>() : nullptr;
    // An empty handle is also what the members hold before the first climb, so KillTweens meets
    // one either way.
    if (!rect)
        return {};
    return host::Tweens(engine())
        .Vector2([rect] { return rect->anchoredPosition; },
                 [rect](glm::vec2 p) { rect->anchoredPosition = p; })
        .To(position)
        .Over(seconds)
        .Delay(kStillSeconds)
        .Ease(host::Easing::Linear)
        .Owner(rect->gameObject());
}

host::ValueTween<float> Game_Enemy_InnerFear::ChildAlphaTo(float alpha, float seconds) {
    host::SpriteRenderer* sprite = playerSprite;
    if (!sprite)
        return {};
    return host::Tweens(engine())
        .Alpha([sprite] { return sprite->color; }, [sprite](glm::vec4 c) { sprite->color = c; })
        .To(alpha)
        .Over(seconds)
        .Delay(kStillSeconds)
        .Ease(host::Easing::Linear)
        .Owner(sprite->gameObject());
}
