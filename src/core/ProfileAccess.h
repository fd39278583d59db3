#pragma once
#include <cstdint>
#include <string>

// The game's access to the persistent profile, its sound slots and the store. Every call
// tolerates their absence, so a component also works in a bare test scene.
namespace ProfileAccess {

enum class Sound {
    BG_InGame,
    BG_BonusLevel,
    BG_FootSteps,
    Button,
    FadeWhite,
    FadeBlack,
    Items_Stars,
    Items_JarOfStars,
    Items_Teddy,
    Items_OilLamp,
    Effect_BubblePop,
    Effect_Fear,
    Trap_Spike,
    Trap_Web,
    Effect_Heartbeat
};

void PlayOnce(Sound sound);
void Start(Sound sound);
void StartUnlessPlaying(Sound sound);
void Stop(Sound sound);

// The profile's night, records and skin.
int Level();
// Adds one to the night number and returns the new one.
int IncreaseLevel();
int UpgradeLevel();
void SetWeather(int weather);
int CurrentSkin();
// The standing picture of skin `index`; empty when there is no such skin.
std::string SkinSprite(int index);
std::int64_t CurrentScore();
void SetCurrentScore(std::int64_t score);
std::int64_t TotalCurrency();
void SetTotalCurrency(std::int64_t currency);
std::int64_t GachaCost();
std::int64_t HighestHighScore();
std::int64_t DailyHighScore();

// The music and effects switches (reading them applies them to the sound slots).
bool BgmMuted();
bool SfxMuted();
void SetBgm(bool muted);
void SetSfx(bool muted);

}  // namespace ProfileAccess
