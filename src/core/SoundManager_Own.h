#pragma once
#include <vector>

#include "host/Component.h"
#include "host/Object.h"
#include "host/audio/AudioSource.h"

// Owns every sound slot of the game, one named audio source per sound, and the two switches
// that mute the music group and the effects group; the switches live in the store.
class SoundManager_Own : public host::Component {
  public:
    using Slot = host::Ref<host::AudioSource>;

    static inline host::Ref<SoundManager_Own> instance;

    Slot audio_BG_Default;
    Slot audio_BG_InGame;
    Slot audio_BG_BonusLevel;
    Slot audio_BG_FootSteps;
    Slot audio_Button;
    Slot audio_FadeWhite;
    Slot audio_FadeBlack;
    Slot audio_Items_Stars;
    Slot audio_Items_JarOfStars;
    Slot audio_Items_Teddy;
    Slot audio_Items_OilLamp;
    Slot audio_Effect_BubblePop;
    Slot audio_Effect_Fear;
    Slot audio_Trap_Spike;
    Slot audio_Trap_Web;
    // The fear's heartbeat near the child, which quickens as the fear climbs.
    Slot audio_Effect_Heartbeat;
    std::vector<Slot> audio_BGM;
    std::vector<Slot> audio_SFX;

    // Every slot in declaration order, for set-up and inspection.
    std::vector<Slot*> Slots();

    void Awake() override;
    void Start() override;

    // Reads the stored switch, applies it to the group, returns it.
    bool GetBGMMuted();
    bool GetSFXMuted();
    // Applies the switch to the group, then stores it.
    void SetBGM(bool muted);
    void SetSFX(bool muted);

  private:
    static void Mute(const std::vector<Slot>& group, bool muted);
};
