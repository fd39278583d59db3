/*
 * Rewrites the label with the score rounded to the nearest whole number, and only when that number
 * has changed.
 */
#include "content/scenes/LiveScoreLabel.h"

#include <cmath>

#include "host/i18n/Culture.h"
#include "host/ui/Text.h"
#include "run/Game_SceneController.h"

void LiveScoreLabel::Update() {
    if (!scene || !label)
        return;
    const auto whole = static_cast<std::int64_t>(std::floor(scene->currentScore + 0.5f));
    if (whole == shown_)
        return;
    shown_ = whole;
    label->text = host::Culture::Current().FormatN0(whole);
}
