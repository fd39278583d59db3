/*
 * Forwards calls to the profile and the sound manager, looking up their instances anew each time
 * so that no pointer outlives a call. Sound calls go from the enum to a slot and from the slot to
 * its audio source, and do nothing if a link is missing. Profile getters fall back to fixed
 * values, and setters drop the value when there is no profile.
 */
#include "core/ProfileAccess.h"

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/SoundManager_Own.h"
#include "host/prefs/Prefs.h"

namespace ProfileAccess {
namespace {

// The result points into the living sound manager, so use it at once and do not keep it. The
// switch has no default, which lets a compiler warn when a new Sound lacks its case; the final
// return serves values outside the enum.
SoundManager_Own::Slot* SlotOf(Sound sound) {
    SoundManager_Own* sounds = SoundManager_Own::instance.Get();
    if (!sounds)
        return nullptr;
    switch (sound) {
        case Sound::BG_InGame:
            return &sounds->audio_BG_InGame;
        case Sound::BG_BonusLevel:
            return &sounds->audio_BG_BonusLevel;
        case Sound::BG_FootSteps:
            return &sounds->audio_BG_FootSteps;
        case Sound::Button:
            return &sounds->audio_Button;
        case Sound::FadeWhite:
            return &sounds->audio_FadeWhite;
        case Sound::FadeBlack:
            return &sounds->audio_FadeBlack;
        case Sound::Items_Stars:
            return &sounds->audio_Items_Stars;
        case Sound::Items_JarOfStars:
            return &sounds->audio_Items_JarOfStars;
        case Sound::Items_Teddy:
            return &sounds->audio_Items_Teddy;
        case Sound::Items_OilLamp:
            return &sounds->audio_Items_OilLamp;
        case Sound::Effect_BubblePop:
            return &sounds->audio_Effect_BubblePop;
        case Sound::Effect_Fear:
            return &sounds->audio_Effect_Fear;
        case Sound::Trap_Spike:
            return &sounds->audio_Trap_Spike;
        case Sound::Trap_Web:
            return &sounds->audio_Trap_Web;
        case Sound::Effect_Heartbeat:
            return &sounds->audio_Effect_Heartbeat;
    }
    return nullptr;
}

// Folds a missing manager, an unknown sound and an empty slot into one null, so callers need a
// single check.
host::AudioSource* SourceOf(Sound sound) {
    SoundManager_Own::Slot* slot = SlotOf(sound);
    return slot ? slot->Get() : nullptr;
}

GameManager* Profile() {
    return GameManager::instance.Get();
}

}  // namespace

void PlayOnce(Sound sound) {
    if (host::AudioSource* source = SourceOf(sound))
        source->PlayOneShot(source->clip);
}

void Start(Sound sound) {
    if (host::AudioSource* source = SourceOf(sound))
        source->Play();
}

// Can be called repeatedly, for instance every frame, without starting a running sound over.
void StartUnlessPlaying(Sound sound) {
    host::AudioSource* source = SourceOf(sound);
    if (source && !source->IsPlaying())
        source->Play();
}

void Stop(Sound sound) {
    if (host::AudioSource* source = SourceOf(sound))
        source->Stop();
}

int Level() {
    return Profile() ? Profile()->GetLevel() : 1;
}

// Without a profile the answer is 2, one more than the 1 that Level() gives then; nothing is kept,
// so a second call gives 2 again. With one, the level is read back after the increase, so the
// caller gets the profile's own number.
int IncreaseLevel() {
    if (!Profile())
        return 2;
    Profile()->IncreaseLevel();
    return Profile()->GetLevel();
}

int UpgradeLevel() {
    return Profile() ? Profile()->GetUpgradeLevel() : 1;
}

void SetWeather(int weather) {
    if (Profile())
        Profile()->weather = weather;
}

int CurrentSkin() {
    return Profile() ? Profile()->Skin_CurrentID : 0;
}

std::string SkinSprite(int index) {
    // The size is cast to int to keep the comparison signed, and negative numbers are refused
    // before the index becomes unsigned. With three sprites, 0 to 2 are valid, while -1 and 3 give
    // an empty string.
    if (!Profile() || index < 0 || index >= static_cast<int>(Profile()->skin_Sprite.size()))
        return {};
    return Profile()->skin_Sprite[static_cast<std::size_t>(index)];
}

std::int64_t CurrentScore() {
    return Profile() ? Profile()->GetCurrentScore() : 0;
}

void SetCurrentScore(std::int64_t score) {
    if (Profile())
        Profile()->SetCurrentScore(score);
}

std::int64_t TotalCurrency() {
    return Profile() ? Profile()->GetTotalCurrency() : 0;
}

void SetTotalCurrency(std::int64_t currency) {
    if (Profile())
        Profile()->SetTotalCurrency(currency);
}

std::int64_t GachaCost() {
    return Profile() ? Profile()->GetGachaCost() : 0;
}

std::int64_t HighestHighScore() {
    return Profile() ? Profile()->GetHighestHighScore() : 0;
}

std::int64_t DailyHighScore() {
    return Profile() ? Profile()->GetDailyHighScore() : 0;
}

bool BgmMuted() {
    SoundManager_Own* sounds = SoundManager_Own::instance.Get();
    // Without a sound manager the stored number is read directly and no source is touched; a
    // missing record counts as 0, and a number other than 1 means not muted.
    return sounds ? sounds->GetBGMMuted() : host::Prefs::GetInt(PrefKeys::AUDIO_BGM_MUTED, 0) == 1;
}

bool SfxMuted() {
    SoundManager_Own* sounds = SoundManager_Own::instance.Get();
    return sounds ? sounds->GetSFXMuted() : host::Prefs::GetInt(PrefKeys::AUDIO_SFX_MUTED, 0) == 1;
}

// The manager does the storing too, so without one the stored switch keeps its former value.
void SetBgm(bool muted) {
    if (SoundManager_Own* sounds = SoundManager_Own::instance.Get())
        sounds->SetBGM(muted);
}

void SetSfx(bool muted) {
    if (SoundManager_Own* sounds = SoundManager_Own::instance.Get())
        sounds->SetSFX(muted);
}

}  // namespace ProfileAccess
