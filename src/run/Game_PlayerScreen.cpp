/*
 * Translates pointer presses and releases into walking and standing, and runs the pick-up fill
 * that advances while the child stands still. A press resumes the scroll and pauses the fill; a
 * release stops the scroll and plays the fill, or starts a new one. When the fill completes, the
 * item manager applies the effect and Game_Player closes the offer. The scene's trapped flag
 * suspends the walking half of this. The camera follow runs separately, as one tween that is
 * re-aimed on its updates.
 */
#include "run/Game_PlayerScreen.h"

#include "core/ProfileAccess.h"
#include "host/Engine.h"
#include "host/render/Camera.h"
#include "host/tween/TweenRunner.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"
#include "run/Game_BGScroll.h"
#include "run/Game_Enemy_InnerFear.h"
#include "run/Game_ItemManager.h"
#include "run/Game_Player.h"
#include "run/Game_SceneController.h"
#include "run/RunServices.h"

namespace {
constexpr float kPromptFadeSeconds = 1.0f;

// The tween starts from the alpha the graphic has now, so a fade reversed halfway continues
// without a jump. The lambdas hold the graphic by reference, so it has to outlive the tween.
host::ValueTween<float> FadeGraphic(host::Engine& engine, host::Graphic& graphic, float alpha) {
    return host::Tweens(engine)
        .Alpha([&graphic] { return graphic.color; }, [&graphic](glm::vec4 c) { graphic.color = c; })
        .To(alpha)
        .Over(kPromptFadeSeconds)
        .Owner(graphic.gameObject());
}
}  // namespace

void Game_PlayerScreen::OnEnable() {
    SubscribeTouch();
    SubscribeUntouch();
}

void Game_PlayerScreen::OnDisable() {
    UnsubscribeTouch();
    UnsubscribeUntouch();
}

void Game_PlayerScreen::OnDestroy() {
    // This may follow an earlier OnDisable. The ids are 0 by then, so nothing is unsubscribed
    // twice.
    OnDisable();
}

void Game_PlayerScreen::SubscribeTouch() {
    // An id of 0 means not subscribed. Without this check a second call would make one press run
    // OnPress twice and lose the first id.
    if (pressSubscription_)
        return;
    pressSubscription_ = engine().GetInput().pointerPressed.Subscribe(
        [this](const host::PointerEvent& e) { OnPress(e); });
}

void Game_PlayerScreen::UnsubscribeTouch() {
    if (pressSubscription_)
        engine().GetInput().pointerPressed.Unsubscribe(pressSubscription_);
    pressSubscription_ = 0;
    // OnDisable drops the release handler as well, so footsteps begun by a press are stopped here
    // instead of waiting for a release that would go unheard.
    ProfileAccess::Stop(ProfileAccess::Sound::BG_FootSteps);
}

void Game_PlayerScreen::SubscribeUntouch() {
    if (releaseSubscription_)
        return;
    releaseSubscription_ = engine().GetInput().pointerReleased.Subscribe(
        [this](const host::PointerEvent& e) { OnRelease(e); });
}

void Game_PlayerScreen::UnsubscribeUntouch() {
    if (releaseSubscription_)
        engine().GetInput().pointerReleased.Unsubscribe(releaseSubscription_);
    releaseSubscription_ = 0;
}

bool Game_PlayerScreen::IsTutorialRun() const {
    return RunServices::IsTutorialRun(engine());
}

void Game_PlayerScreen::OnPress(const host::PointerEvent&) {
    pressed = true;
    if (scroll && scroll->levelState == LevelState::Normal)
        ProfileAccess::Start(ProfileAccess::Sound::BG_FootSteps);
    if (IsTutorialRun() && scene)
        RunServices::ShowTutorialLessonOnPress(engine(), *scene);
    ClearStartText();
    // A trapped child does not resume walking on a press.
    const bool trapped = scene && scene->trapped;
    if (!trapped && scroll)
        scroll->ResumeMove();
    if (player && player->cangetitem)
        progressbarTween.Pause();
    if (scroll && scene && !scroll->menuopened && scroll->levelState != LevelState::Dead)
        scene->moving = true;
}

void Game_PlayerScreen::OnRelease(const host::PointerEvent&) {
    pressed = false;
    const bool trapped = scene && scene->trapped;
    const bool normal = scroll && scroll->levelState == LevelState::Normal;
    if (IsTutorialRun() && !RunServices::TutorialLessonShowing() && normal && !trapped) {
        if (img_HoldIcon) {
            // ClearStartText switches the icon's object off once its fade ends, so it is switched
            // on again here. The old fade has to go too: left running, it would end by hiding the
            // icon again.
            img_HoldIcon->gameObject().SetActive(true);
            iconTween.Kill();
            iconTween = FadeGraphic(engine(), *img_HoldIcon, 1.0f);
        }
        if (text_Start) {
            startTextTween_.Kill();
            startTextTween_ = FadeGraphic(engine(), *text_Start, 1.0f);
        }
    }
    // Every release restores normal game speed, which the prompt's fade-in and the pick-up fill
    // need in order to advance after a freeze.
    engine().time.timeScale = 1;
    ProfileAccess::Stop(ProfileAccess::Sound::BG_FootSteps);
    if (!trapped) {
        if (scene && scroll && scroll->levelState != LevelState::Dead)
            scene->moving = false;
        if (scroll)
            scroll->StopMoving();
    }
    if (player && player->cangetitem) {
        // An unfinished fill goes on from where the press paused it. The handle is empty after a
        // completed fill, and then a new one is needed.
        if (progressbarTween) {
            progressbarTween.Play();
        } else {
            StartProgressBar();
        }
    }
}

void Game_PlayerScreen::Update() {
    if (player && player->cangetitem)
        PlaceOverChild(img_ProgressBar);
    if (scene && scene->trapped)
        PlaceOverChild(img_TrapBar);
    // Walking onto an item starts the fill while the finger is still down; pausing it here makes
    // the fill wait for the release.
    if (pressed && progressbarTween && progressbarTween.IsPlaying())
        progressbarTween.Pause();
}

void Game_PlayerScreen::PlaceOverChild(host::Image* bar) {
    PlaceOver(engine(), bar, progressBarPosition);
}

void Game_PlayerScreen::PlaceOver(host::Engine& engine, host::Graphic* mark,
                                  const host::Transform* anchor) {
    if (!mark || !anchor)
        return;
    host::Camera* camera = host::Camera::Main(engine);
    auto* rect = mark->GetComponent<host::RectTransform>();
    if (!camera || !rect)
        return;
    const glm::vec3 screen = camera->WorldToScreenPoint(anchor->Position());
    rect->SetScreenPosition({screen.x, screen.y});
}

void Game_PlayerScreen::StartProgressBar() {
    if (!items || !img_ProgressBar)
        return;
    // The value -1, used while no item is held, falls outside this range and starts nothing.
    if (items->holdingItem < static_cast<int>(ItemType::OilLamp) ||
        items->holdingItem > static_cast<int>(ItemType::JarOfStars)) {
        return;
    }
    host::Image* bar = img_ProgressBar;
    // The fill is linear over two seconds, so from an empty bar half a second of standing still
    // fills a quarter of it.
    progressbarTween =
        host::Tweens(engine())
            .Float([bar] { return bar->FillAmount(); }, [bar](float v) { bar->SetFillAmount(v); })
            .To(1.0f)
            .Over(kPickUpSeconds)
            .Ease(host::Easing::Linear)
            .Owner(bar->gameObject())
            .OnComplete([this] { OnPickUpComplete(); });
}

void Game_PlayerScreen::OnPickUpComplete() {
    // `items` needs no check here, because StartProgressBar creates no fill without it. GotTheItem
    // comes last, as it switches off the item's volume and ends the offer.
    if (items->holdingItem == static_cast<int>(ItemType::JarOfStars) && IsTutorialRun()) {
        RunServices::OnTutorialJarTaken(engine(), innerFear, scene);
    }
    StopProgressBar();
    items->ItemGet();
    if (player)
        player->GotTheItem();
}

// A fill that has run to its end cannot be played again, so the bar goes back to where it
// started by hand and the next release begins a fresh two-second fill.
void Game_PlayerScreen::StopProgressBar() {
    if (progressbarTween.IsActive()) {
        progressbarTween.Rewind();
        return;
    }
    if (progressbarTween && img_ProgressBar)
        img_ProgressBar->SetFillAmount(progressbarTween.StartValue());
    // The empty handle is what sends the next OnRelease to StartProgressBar instead of Play.
    progressbarTween = {};
}

void Game_PlayerScreen::ClearStartText() {
    if (text_Start) {
        startTextTween_.Kill();
        startTextTween_ = FadeGraphic(engine(), *text_Start, 0.0f).RealTime();
    }
    if (img_HoldIcon) {
        iconTween.Kill();
        host::Image* icon = img_HoldIcon;
        iconTween = FadeGraphic(engine(), *icon, 0.0f).RealTime().OnComplete([icon] {
            icon->gameObject().SetActive(false);
        });
    }
}

// Each update re-aims the move from where the camera is now, so every frame it covers the
// eased fraction of the remaining way to the target.
// A new follow replaces the one before (a tutorial restart starts another), so the camera
// keeps one constant pace.
void Game_PlayerScreen::FollowObject() {
    if (!target)
        return;
    follow_.Kill();
    host::Transform& camera = transform();
    follow_ = host::Tweens(engine())
                  .Move(camera)
                  .To(target->Position() + offset)
                  .Over(kFollowSeconds)
                  .Owner(gameObject());
    // The callback holds the tween weakly: a strong hold would keep it alive for ever.
    using Core = host::ValueTweenCore<glm::vec3>;
    std::weak_ptr<Core> weak = std::static_pointer_cast<Core>(follow_.Core());
    // The new start and end are set before the time goes back to 0, so the camera stays where it
    // is instead of jumping to the old start. Resetting the time also keeps the move from running
    // out: a frame of 0.03 seconds advances it by 1% of its three seconds, and the next update
    // starts over.
    follow_.OnUpdate([this, weak, &camera] {
        auto core = weak.lock();
        if (!core || !target)
            return;
        host::ValueTween<glm::vec3> handle(core);
        handle.ChangeValues(camera.Position(), target->Position() + offset);
        handle.Goto(0.0f);
    });
}

void Game_PlayerScreen::ChangeTarget(host::Transform* newTarget, glm::vec3 newOffset) {
    // A running follow reads both fields on its next update, so the camera glides to the new
    // target without another FollowObject call. With no follow running, this moves nothing.
    target = newTarget;
    offset = newOffset;
}
