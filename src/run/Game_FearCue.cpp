#include "run/Game_FearCue.h"

#include <algorithm>
#include <cmath>

#include "core/AccessibilitySettings.h"
#include "core/BoolPrefs.h"
#include "core/PrefKeys.h"
#include "core/ProfileAccess.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/Platform.h"
#include "host/render/SpriteRenderer.h"
#include "host/tween/TweenRunner.h"
#include "host/ui/Image.h"
#include "run/Game_BGScroll.h"
#include "run/Game_Enemy_InnerFear.h"
#include "run/Game_PlayerScreen.h"

namespace {
constexpr float kPulseSeconds = 0.12f;
// At the top of a beat the aura stands this much wider and brighter.
constexpr float kPulseGrowth = 0.1f;
constexpr float kPulseAlpha = 0.3f;
}  // namespace

// The aura shows from the first moment of fear (its opacity rises fastest at the start), draws
// in evenly, and the heartbeat quickens most in the last stretch before the peak.
Game_FearCue::Look Game_FearCue::LookAt(float fearValue, bool strong) const {
    Look look;
    look.strength = std::clamp(fearValue / Game_Enemy_InnerFear::kFearPeak, 0.0f, 1.0f);
    const float s = look.strength;
    look.alpha = (strong ? kStrongPeakAlpha : kPeakAlpha) * std::sqrt(s);
    look.diameter = kLooseDiameter + (kTightDiameter - kLooseDiameter) * s;
    look.color = calmColor + (fearColor - calmColor) * s;
    if (fearValue >= kBeatFromFear) {
        const float u =
            (fearValue - kBeatFromFear) / (Game_Enemy_InnerFear::kFearPeak - kBeatFromFear);
        const float t = std::min(u, 1.0f);
        look.beatSeconds =
            kSlowestBeatSeconds + (kFastestBeatSeconds - kSlowestBeatSeconds) * t * t;
    }
    return look;
}

// Only while the child walks the night with some fear: the bonus level, death and the end of
// the night have none to tell.
bool Game_FearCue::Shown() const {
    return fear && scroll && scroll->levelState == LevelState::Normal && fear->fearMilestone > 0;
}

void Game_FearCue::LateUpdate() {
    if (!Shown()) {
        Hide();
        return;
    }
    const bool strong = AccessibilitySettings::FearCueOn();
    const Look look = LookAt(fear->fearMilestone, strong);
    Draw(look, strong);
    if (look.beatSeconds <= 0) {
        beating_ = false;
        return;
    }
    sinceBeatSeconds_ += engine().time.deltaTime;
    // The first beat comes the moment the fear is high enough; the rest at the pace it sets.
    if (!beating_ || sinceBeatSeconds_ >= look.beatSeconds)
        Beat(strong);
}

void Game_FearCue::Draw(const Look& look, bool strong) {
    if (aura) {
        if (!aura->gameObject().ActiveSelf())
            aura->gameObject().SetActive(true);
        const bool still = engine().accessibility.lessMotion;
        const float diameter =
            (still ? kLooseDiameter : look.diameter) * (1.0f + kPulseGrowth * pulse_);
        aura->size = {diameter, diameter};
        aura->color = {glm::vec3(look.color),
                       std::min(1.0f, look.alpha + kPulseAlpha * pulse_ * look.strength)};
    }
    if (img_FearCue) {
        if (img_FearCue->gameObject().ActiveSelf() != strong)
            img_FearCue->gameObject().SetActive(strong);
        img_FearCue->SetFillAmount(look.strength);
        if (strong)
            Game_PlayerScreen::PlaceOver(engine(), img_FearCue, childAnchor);
    }
}

// Heard through the effects slot (so the sound switch silences it); felt only in the strong
// form, and only where the player lets the device vibrate.
void Game_FearCue::Beat(bool strong) {
    beating_ = true;
    sinceBeatSeconds_ = 0;
    ++beats_;
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Effect_Heartbeat);
    if (strong && BoolPrefs::GetBool(PrefKeys::VIBRATION_STATUS, true))
        engine().GetPlatform().Vibrate(kBeatVibrationMs);
    pulseTween_.Kill();
    pulse_ = 0;
    pulseTween_ = host::Tweens(engine())
                      .Float([this] { return pulse_; }, [this](float v) { pulse_ = v; })
                      .To(1.0f)
                      .Over(kPulseSeconds)
                      .Loops(2, host::LoopType::Yoyo)
                      .Decorative()
                      .Owner(gameObject());
}

void Game_FearCue::Hide() {
    beating_ = false;
    sinceBeatSeconds_ = 0;
    if (aura && aura->gameObject().ActiveSelf())
        aura->gameObject().SetActive(false);
    if (img_FearCue) {
        img_FearCue->SetFillAmount(0.0f);
        if (img_FearCue->gameObject().ActiveSelf())
            img_FearCue->gameObject().SetActive(false);
    }
}
