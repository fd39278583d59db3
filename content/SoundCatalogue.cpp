/*
 * Ties sound names to the functions that synthesise them, and audio slots to those names. The two
 * tables meet only through strings: a slot's second entry must match a name given to the bank in
 * AddAll, and its first must match the slot name the boot looks up.
 */
#include "content/SoundCatalogue.h"

#include "content/SoundEffects.h"
#include "content/SoundMusic.h"

// Filled completely before the first caller gets it. Initialisation of a local static happens once
// even when threads race for it, and later calls return the same bank.
host::SoundBank& SoundCatalogue::Bank() {
    static host::SoundBank bank = [] {
        host::SoundBank b;
        AddAll(b);
        return b;
    }();
    return bank;
}

void SoundCatalogue::AddAll(host::SoundBank& bank) {
    bank.Add("music_menu", SoundMusic::Menu);
    bank.Add("music_night", SoundMusic::Night);
    bank.Add("music_bonus", SoundMusic::Bonus);
    bank.Add("footsteps", SoundMusic::Footsteps);
    bank.Add("button", SoundEffects::ButtonClick);
    bank.Add("fade_white", SoundEffects::FadeWhite);
    bank.Add("fade_black", SoundEffects::FadeBlack);
    bank.Add("star", SoundEffects::StarPickUp);
    bank.Add("jar", SoundEffects::JarOfStars);
    bank.Add("teddy", SoundEffects::Teddy);
    bank.Add("lamp", SoundEffects::OilLamp);
    bank.Add("bubble_pop", SoundEffects::BubblePop);
    bank.Add("fear", SoundEffects::FearRipple);
    bank.Add("spike", SoundEffects::Spike);
    bank.Add("mud", SoundEffects::Mud);
}

const std::vector<SoundCatalogue::Slot>& SoundCatalogue::Slots() {
    static const std::vector<Slot> slots = {
        {"audio_BG_Default", "music_menu", true, true},
        {"audio_BG_InGame", "music_night", true, true},
        {"audio_BG_BonusLevel", "music_bonus", true, true},
        {"audio_BG_FootSteps", "footsteps", true, true},
        {"audio_Button", "button", false, false},
        {"audio_FadeWhite", "fade_white", false, false},
        {"audio_FadeBlack", "fade_black", false, false},
        {"audio_Items_Stars", "star", false, false},
        {"audio_Items_JarOfStars", "jar", false, false},
        {"audio_Items_Teddy", "teddy", false, false},
        {"audio_Items_OilLamp", "lamp", false, false},
        {"audio_Effect_BubblePop", "bubble_pop", false, false},
        {"audio_Effect_Fear", "fear", false, false},
        {"audio_Trap_Spike", "spike", false, false},
        {"audio_Trap_Web", "mud", false, false},
    };
    return slots;
}

// Matches the full name exactly and gives null for an unknown slot, which callers must handle.
// "audio_Trap_Web" finds the clip "mud", so a clip cannot be inferred from its slot's name. The
// address stays valid because the table is static and constant.
const SoundCatalogue::Slot* SoundCatalogue::SlotNamed(const std::string& slot) {
    for (const Slot& s : Slots()) {
        if (s.slot == slot)
            return &s;
    }
    return nullptr;
}
