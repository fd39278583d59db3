/*
 * Leads a night from its intro into play. Show either opens it directly, for a tutorial or when
 * there is no label to fade, or chains two fades whose completion opens it. Each route ends in
 * Open, which sets the night's state last.
 */
#include "run/NightIntro.h"

#include "core/ProfileAccess.h"
#include "host/Engine.h"
#include "host/tween/TweenRunner.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/PanelAnimations.h"
#include "host/ui/Text.h"
#include "run/Game_BGScroll.h"
#include "run/Game_Enemy_InnerFear.h"
#include "run/Game_PlayerScreen.h"
#include "run/Game_SceneController.h"
#include "run/RunServices.h"

namespace {
constexpr float kIntroFadeSeconds = 1.0f;
constexpr float kIntroHoldSeconds = 1.0f;
}  // namespace

void NightIntro::Show(Game_SceneController& night) {
    if (RunServices::IsTutorialRun(night.engine())) {
        Open(night, true);
        return;
    }
    // Done before the label check, so both normal routes reach Open with touch dropped and get it
    // back there.
    if (night.playerScreen)
        night.playerScreen->UnsubscribeTouch();
    if (!night.text_Intro) {
        Open(night, false);
        return;
    }
    FadeNumberThenOpen(night);
}

void NightIntro::FadeNumberThenOpen(Game_SceneController& night) {
    host::Text* label = night.text_Intro;
    label->text = Game_SceneController::NightLabel(ProfileAccess::Level());
    host::Engine* engine = &night.engine();
    auto fade = [engine, label](float alpha) {
        return host::Tweens(*engine)
            .Alpha([label] { return label->color; }, [label](glm::vec4 c) { label->color = c; })
            .To(alpha)
            .Over(kIntroFadeSeconds)
            .Owner(label->gameObject());
    };
    Game_SceneController* opened = &night;
    // The callbacks run after this function has returned, so they hold copies of the fade and the
    // night's pointer. One second in, one held and one out open the night about three seconds
    // after Show.
    fade(1.0f).OnComplete([fade, opened] {
        fade(0.0f).Delay(kIntroHoldSeconds).OnComplete([opened] { Open(*opened, false); });
    });
}

void NightIntro::Open(Game_SceneController& night, bool tutorial) {
    Game_BGScroll* scroll = night.scroll;
    if (scroll)
        scroll->levelState = LevelState::Normal;
    if (night.canvas_Intro)
        host::PanelAnimations::Hide(night.engine(), *night.canvas_Intro);
    if (scroll) {
        scroll->menuopened = false;
        scroll->StopMoving();
    }
    night.StopMove();
    if (night.innerFear)
        night.innerFear->SubscribeHoldMouse();
    // The tutorial route never dropped touch, so it has nothing to restore.
    if (!tutorial && night.playerScreen)
        night.playerScreen->SubscribeTouch();
    ProfileAccess::StartUnlessPlaying(ProfileAccess::Sound::BG_InGame);
    night.states =
        tutorial ? Game_SceneController::State::Tutorial : Game_SceneController::State::Game;
}
