/*
 * Shows one reason at a time on a card that follows the child's height. Show picks the term,
 * starts the clock and turns the card on; LateUpdate then advances the clock on unscaled time,
 * sets the opacity and places the card again until the time is up and Hide ends it. A non-empty
 * showing_ is what marks a reason as running.
 */
#include "run/Game_SendBackReason.h"

#include <algorithm>

#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/i18n/Localization.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"
#include "run/Game_PlayerScreen.h"

const char* Game_SendBackReason::TermFor(HitBy by) {
    switch (by) {
        case HitBy::Enemy:
            return "tutorial_sendback_shadow";
        case HitBy::Spikes:
            return "tutorial_sendback_spikes";
    }
    return "tutorial_sendback_shadow";
}

void Game_SendBackReason::Show(HitBy by) {
    if (!text_Reason || !card)
        return;
    showing_ = TermFor(by);
    shownSeconds_ = 0;
    text_Reason->text = host::Localization::Current().Text(showing_);
    text_Reason->color.a = 0.0f;
    card->gameObject().SetActive(true);
    Place();
}

void Game_SendBackReason::OnDisable() {
    showing_.clear();
}

// Rises, holds, then falls: 0.5 at 0.125 seconds, 1 from 0.25 to 2.75, 0.5 again at 3.0 and 0 at
// 3.25, when LateUpdate hides the card.
float Game_SendBackReason::AlphaAt(float seconds) const {
    if (seconds < kInSeconds)
        return seconds / kInSeconds;
    const float leaving = seconds - kInSeconds - kHoldSeconds;
    return leaving <= 0 ? 1.0f : std::max(0.0f, 1.0f - leaving / kOutSeconds);
}

void Game_SendBackReason::LateUpdate() {
    if (showing_.empty())
        return;
    shownSeconds_ += engine().time.unscaledDeltaTime;
    if (shownSeconds_ >= kInSeconds + kHoldSeconds + kOutSeconds) {
        Hide();
        return;
    }
    text_Reason->color.a = AlphaAt(shownSeconds_);
    Place();
}

// At the child's height, across the middle of the screen, so the words never leave its edges
// however near to one the child stands.
void Game_SendBackReason::Place() {
    Game_PlayerScreen::PlaceOver(engine(), card, childAnchor);
    // Has to follow PlaceOver, whose x it replaces.
    if (auto* rect = card->GetComponent<host::RectTransform>())
        rect->anchoredPosition.x = centreX;
}

void Game_SendBackReason::Hide() {
    showing_.clear();
    if (text_Reason)
        text_Reason->color.a = 0.0f;
    if (card)
        card->gameObject().SetActive(false);
}
