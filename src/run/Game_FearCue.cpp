#include "run/Game_FearCue.h"

#include "core/AccessibilitySettings.h"
#include "host/GameObject.h"
#include "host/ui/Image.h"
#include "run/Game_BGScroll.h"
#include "run/Game_Enemy_InnerFear.h"
#include "run/Game_PlayerScreen.h"

void Game_FearCue::LateUpdate() {
    if (!img_FearCue)
        return;
    // Only while the child walks the night: the bonus level and the end have no fear to tell.
    const bool shown = AccessibilitySettings::FearCueOn() && fear && scroll &&
                       scroll->levelState == LevelState::Normal;
    if (img_FearCue->gameObject().ActiveSelf() != shown)
        img_FearCue->gameObject().SetActive(shown);
    if (!shown)
        return;
    img_FearCue->SetFillAmount(fear->fearMilestone / Game_Enemy_InnerFear::kFearPeak);
    Game_PlayerScreen::PlaceOver(engine(), img_FearCue, childAnchor);
}
