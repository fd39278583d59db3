/*
 * Ties sound slots to clip names and clip names to the functions that synthesise them. AddAll
 * registers a deferred synthesiser for each clip, while Slots lists the lengths so that ClipOf can
 * answer without making any sound. The two tables are joined only by the clip name, so a new sound
 * needs a row in both, spelled alike.
 */
#include "content/sound/SoundCatalogue.h"

#include "content/sound/SoundEffects.h"
#include "content/sound/SoundMusic.h"

#include <cmath>

#include <spdlog/spdlog.h>

host::SoundBank& SoundCatalogue::Bank() {
    // A function-local static: the first call fills the bank, and later calls return the same one.
    static host::SoundBank bank = [] {
        host::SoundBank b;
        AddAll(b);
        return b;
    }();
    return bank;
}

void SoundCatalogue::AddAll(host::SoundBank& bank) {
    const std::pair<const char*, host::SoundClip (*)()> synths[] = {
        {"music_menu", SoundMusic::Menu},
        {"music_night", SoundMusic::Night},
        {"music_bonus", SoundMusic::Bonus},
        {"footsteps", SoundMusic::Footsteps},
        {"button", SoundEffects::ButtonClick},
        {"fade_white", SoundEffects::FadeWhite},
        {"fade_black", SoundEffects::FadeBlack},
        {"star", SoundEffects::StarPickUp},
        {"jar", SoundEffects::JarOfStars},
        {"teddy", SoundEffects::Teddy},
        {"lamp", SoundEffects::OilLamp},
        {"bubble_pop", SoundEffects::BubblePop},
        {"fear", SoundEffects::FearRipple},
        {"spike", SoundEffects::Spike},
        {"mud", SoundEffects::Mud},
        {"heartbeat", SoundEffects::Heartbeat},
    };
    for (const auto& [name, synth] : synths) {
        const std::string clip = name;
        // The lambda runs long after this loop, so it owns copies of the name and the function
        // pointer; the table is a local that is gone by then.
        bank.Add(clip, [clip, synth = synth] {
            host::SoundClip made = synth();
            // Sources are told the length without waiting for the sound; keep the table honest.
            const double listed = ClipOf(clip).seconds;
            // A difference above 0.01 s is only logged and the clip is still used. A clip missing
            // from Slots is listed as 0 s, so it is reported here too.
            if (std::abs(made.Seconds() - listed) > 0.01)
                spdlog::warn("sound {} lasts {:.3f} s, listed as {:.3f} s", clip, made.Seconds(),
                             listed);
            return made;
        });
    }
}

const std::vector<SoundCatalogue::Slot>& SoundCatalogue::Slots() {
    // Built once and never changed, which keeps the pointers handed out by SlotNamed valid.
    static const std::vector<Slot> slots = {
        {"audio_BG_Default", "music_menu", true, true, 8.0},
        {"audio_BG_InGame", "music_night", true, true, 12.0},
        {"audio_BG_BonusLevel", "music_bonus", true, true, 6.4},
        {"audio_BG_FootSteps", "footsteps", true, true, 1.44},
        {"audio_Button", "button", false, false, 0.09},
        {"audio_FadeWhite", "fade_white", false, false, 0.9},
        {"audio_FadeBlack", "fade_black", false, false, 1.0},
        {"audio_Items_Stars", "star", false, false, 0.45},
        {"audio_Items_JarOfStars", "jar", false, false, 0.9},
        {"audio_Items_Teddy", "teddy", false, false, 0.7},
        {"audio_Items_OilLamp", "lamp", false, false, 0.8},
        {"audio_Effect_BubblePop", "bubble_pop", false, false, 0.16},
        {"audio_Effect_Fear", "fear", false, false, 1.1},
        {"audio_Trap_Spike", "spike", false, false, 0.4},
        {"audio_Trap_Web", "mud", false, false, 0.55},
        {"audio_Effect_Heartbeat", "heartbeat", false, false, 0.5},
    };
    return slots;
}

const SoundCatalogue::Slot* SoundCatalogue::SlotNamed(const std::string& slot) {
    for (const Slot& s : Slots()) {
        if (s.slot == slot)
            return &s;
    }
    return nullptr;
}

// Expects a clip name, not a slot name: "button" gives 0.09 s, while "audio_Button" matches no
// clip and gives 0. If slots share a clip, the first one supplies the length.
host::AudioClip SoundCatalogue::ClipOf(const std::string& clip) {
    for (const Slot& s : Slots()) {
        if (s.clip == clip)
            return {clip, s.seconds};
    }
    return {clip, 0.0};
}
