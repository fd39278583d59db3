/*
 * Keeps the stored mute switches and the audio sources in step. Getters read the store and apply
 * the result to their group, so calling one has an effect; setters apply first and then store.
 */
#include "core/SoundManager_Own.h"

#include "core/BoolPrefs.h"
#include "core/PrefKeys.h"
#include "host/Engine.h"

// The pointers lead into this component and are valid only while it lives. A new slot must be
// added here by hand.
std::vector<SoundManager_Own::Slot*> SoundManager_Own::Slots() {
    return {
        &audio_BG_Default,       &audio_BG_InGame,   &audio_BG_BonusLevel, &audio_BG_FootSteps,
        &audio_Button,           &audio_FadeWhite,   &audio_FadeBlack,     &audio_Items_Stars,
        &audio_Items_JarOfStars, &audio_Items_Teddy, &audio_Items_OilLamp, &audio_Effect_BubblePop,
        &audio_Effect_Fear,      &audio_Trap_Spike,  &audio_Trap_Web,      &audio_Effect_Heartbeat};
}

void SoundManager_Own::Awake() {
    if (!instance) {
        instance = this;
    } else if (instance.Get() != this) {
        engine().Destroy(gameObject());
    }
    engine().DontDestroyOnLoad(gameObject());
}

void SoundManager_Own::Start() {
    // Called for their effect: the stored switches reach the sources before anyone asks for them.
    GetBGMMuted();
    GetSFXMuted();
}

void SoundManager_Own::Mute(const std::vector<Slot>& group, bool muted) {
    // A source listed in neither group is not reached by the switches; empty entries are skipped.
    for (const Slot& source : group) {
        if (source)
            source->mute = muted;
    }
}

bool SoundManager_Own::GetBGMMuted() {
    const bool muted = BoolPrefs::GetBool(PrefKeys::AUDIO_BGM_MUTED, false);
    Mute(audio_BGM, muted);
    return muted;
}

bool SoundManager_Own::GetSFXMuted() {
    const bool muted = BoolPrefs::GetBool(PrefKeys::AUDIO_SFX_MUTED, false);
    Mute(audio_SFX, muted);
    return muted;
}

void SoundManager_Own::SetBGM(bool muted) {
    Mute(audio_BGM, muted);
    BoolPrefs::SetBool(PrefKeys::AUDIO_BGM_MUTED, muted);
}

void SoundManager_Own::SetSFX(bool muted) {
    Mute(audio_SFX, muted);
    BoolPrefs::SetBool(PrefKeys::AUDIO_SFX_MUTED, muted);
}
