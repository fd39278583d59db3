#include "run/Game_Captions.h"

#include <glm/glm.hpp>

#include "core/AccessibilitySettings.h"
#include "core/SoundManager_Own.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/audio/AudioSource.h"
#include "host/i18n/Localization.h"
#include "host/ui/Text.h"
#include "run/Game_PlayerScreen.h"

namespace {

// Shadows are looked for a few times a second: a word that comes a tenth of a second late is
// still in time, and the search walks every object of the night.
constexpr int kFramesBetweenShadowChecks = 6;

host::Ref<Game_Captions>& CurrentCaptions() {
    static host::Ref<Game_Captions> current;
    return current;
}

}  // namespace

Game_Captions* Game_Captions::Current() {
    return CurrentCaptions().Get();
}

void Game_Captions::OnEnable() {
    CurrentCaptions() = this;
}

void Game_Captions::OnDisable() {
    if (CurrentCaptions().Get() == this)
        CurrentCaptions() = nullptr;
    // The text may already be gone when the whole scene is torn down; what shows goes with it.
    showing_.clear();
}

void Game_Captions::Start() {
    SoundManager_Own* sounds = SoundManager_Own::instance.Get();
    if (!sounds)
        return;
    Listen(sounds->audio_Effect_Fear.Get(), "caption_fear");
    Listen(sounds->audio_Trap_Web.Get(), "caption_mud");
    Listen(sounds->audio_Trap_Spike.Get(), "caption_spikes");
    Listen(sounds->audio_Items_OilLamp.Get(), "caption_item");
    Listen(sounds->audio_Items_Teddy.Get(), "caption_item");
    Listen(sounds->audio_Items_JarOfStars.Get(), "caption_item");
    Listen(sounds->audio_BG_BonusLevel.Get(), "caption_bonus");
}

void Game_Captions::Listen(host::AudioSource* slot, const std::string& term) {
    if (!slot)
        return;
    const auto id = slot->started.Subscribe([this, term] { Say(term); });
    listening_.emplace_back(host::Ref<host::AudioSource>(slot), id);
}

void Game_Captions::Unlisten() {
    for (auto& [slot, id] : listening_) {
        if (host::AudioSource* source = slot.Get())
            source->started.Unsubscribe(id);
    }
    listening_.clear();
}

void Game_Captions::OnDestroy() {
    Unlisten();
}

void Game_Captions::Say(const std::string& term) {
    if (!AccessibilitySettings::CaptionsOn() || !text_Caption)
        return;
    showing_ = term;
    shownSeconds_ = 0;
    text_Caption->text = host::Localization::Current().Text(term);
    text_Caption->gameObject().SetActive(true);
    Game_PlayerScreen::PlaceOver(engine(), text_Caption, childAnchor);
}

void Game_Captions::SayNear(const std::string& term, const glm::vec3& where) {
    if (childAnchor && glm::distance(childAnchor->Position(), where) <= kNearUnits)
        Say(term);
}

void Game_Captions::Hide() {
    showing_.clear();
    if (text_Caption)
        text_Caption->gameObject().SetActive(false);
}

// Real time, so a caption shown just before a pause does not hang over the pause menu.
void Game_Captions::LateUpdate() {
    WatchShadows();
    if (showing_.empty())
        return;
    shownSeconds_ += engine().time.unscaledDeltaTime;
    if (shownSeconds_ >= kShowSeconds) {
        Hide();
        return;
    }
    Game_PlayerScreen::PlaceOver(engine(), text_Caption, childAnchor);
}

// A word when a shadow first comes near; another only after it has gone away again.
void Game_Captions::WatchShadows() {
    if (!childAnchor || !AccessibilitySettings::CaptionsOn() || --framesToShadowCheck_ > 0)
        return;
    framesToShadowCheck_ = kFramesBetweenShadowChecks;
    bool near = false;
    for (host::GameObject* shadow : engine().FindGameObjectsWithTag("Enemy")) {
        if (glm::distance(shadow->transform.Position(), childAnchor->Position()) <= kNearUnits) {
            near = true;
            break;
        }
    }
    if (near && !shadowWasNear_)
        Say("caption_shadow");
    shadowWasNear_ = near;
}
