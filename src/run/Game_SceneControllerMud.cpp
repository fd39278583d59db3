// The run controller's side of the mud: the struggle the player taps through while the child is
// held, with its button, warning sign and bar.
#include "core/BoolPrefs.h"
#include "core/PrefKeys.h"
#include "core/ProfileAccess.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/Object.h"
#include "host/Platform.h"
#include "host/tween/TweenRunner.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Graphic.h"
#include "host/ui/Image.h"
#include "host/ui/PanelAnimations.h"
#include "run/Game_Enemy_InnerFear.h"
#include "run/Game_SceneController.h"
#include "run/Game_Trap.h"

namespace {
// The upper end is exclusive, as the name of the second constant says, so a struggle takes from 1
// to 5 taps.
constexpr int kFewestTaps = 1;
constexpr int kMostTapsExclusive = 6;

void VibrateIfWanted(host::Engine& engine) {
    if (BoolPrefs::GetBool(PrefKeys::VIBRATION_STATUS, true))
        engine.GetPlatform().Vibrate(Game_SceneController::kVibrationMilliseconds);
}

void FadeGraphicOut(host::Engine& engine, host::Graphic& graphic, float seconds) {
    host::Tweens(engine)
        .Alpha([&graphic] { return graphic.color; }, [&graphic](glm::vec4 c) { graphic.color = c; })
        .To(0.0f)
        .Over(seconds)
        .Owner(graphic.gameObject());
}
}  // namespace

void Game_SceneController::SetTrapped(bool isitTrapped, Game_Trap* trap) {
    VibrateIfWanted(engine());
    if (img_TapIcon)
        img_TapIcon->gameObject().SetActive(true);
    // Drawn anew on each call. tappedAmount is not touched here: LetGoMud sets it back to zero
    // when a struggle is won.
    tapThreshhold = engine().GetRandom().Range(kFewestTaps, kMostTapsExclusive);
    traps = trap;
    if (innerFear)
        innerFear->fearGrow = isitTrapped;
    trapped = isitTrapped;
    if (canvas_ExclaimationMark)
        host::PanelAnimations::Fade(engine(), *canvas_ExclaimationMark, 1.0f, 0.0f);
    // The button takes presses once its zero-second fade completes, and the value captured is the
    // one passed to this call, not a later state of `trapped`.
    if (host::CanvasGroup* button = mudButton) {
        host::PanelAnimations::Fade(engine(), *button, 1.0f, 0.0f)
            .OnComplete([button, isitTrapped] {
                button->interactable = isitTrapped;
                button->blocksRaycasts = isitTrapped;
            });
    }
}

// Counts one tap. Below the threshold the trap plays its struggle and the child stays held; the
// tap that reaches it clears the count and the trapped state, then closes the mud. With a
// threshold of 4, the bar goes to 0.75, 0.5, 0.25 and 0, and the fourth tap frees the child.
void Game_SceneController::LetGoMud() {
    VibrateIfWanted(engine());
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Trap_Web);
    tappedAmount += 1;
    amount = static_cast<float>(tappedAmount);
    threshold = static_cast<float>(tapThreshhold);
    if (img_RedBar)
        img_RedBar->SetFillAmount(1.0f - amount / threshold);
    if (tappedAmount < tapThreshhold) {
        if (traps)
            traps->StartCoroutine(traps->StruggleMud());
        return;
    }
    // In the tutorial, winning the struggle also ends lesson 6, so its text leaves together with
    // the mud panel.
    if (IsTutorialRun()) {
        if (host::Graphic* text = text_Tutorial_6)
            FadeGraphicOut(engine(), *text, kMudPanelFadeSeconds);
    }
    tappedAmount = 0;
    if (innerFear)
        innerFear->fearGrow = false;
    trapped = false;
    CloseMudTrap();
}

void Game_SceneController::CloseMudTrap() {
    // Presses are turned off directly rather than on the fade's completion, so a further tap
    // cannot start counting towards the next struggle.
    if (mudButton) {
        mudButton->interactable = false;
        mudButton->blocksRaycasts = false;
        host::PanelAnimations::Fade(engine(), *mudButton, 0.0f, 0.0f);
    }
    if (traps)
        traps->MudGone();
    // The callback may run after the fade, so it holds its own references and tests each again
    // before use. The bar is refilled out of sight, ready for the next trap.
    host::Ref<host::Image> icon = img_TapIcon;
    host::Ref<host::Image> bar = img_RedBar;
    auto putAway = [icon, bar] {
        if (icon)
            icon->gameObject().SetActive(false);
        if (bar)
            bar->SetFillAmount(1.0f);
    };
    if (canvas_ExclaimationMark)
        host::PanelAnimations::Fade(engine(), *canvas_ExclaimationMark, 0.0f, kMudPanelFadeSeconds)
            .OnComplete(putAway);
    else
        putAway();
}
