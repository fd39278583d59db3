/*
 * Reads and writes the accessibility choices in the preference store and passes three of them on
 * to the engine. The getters go to the store on every call and nothing is cached here, so Apply
 * can run at any time and picks up changes made elsewhere.
 */
#include "core/AccessibilitySettings.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "core/BoolPrefs.h"
#include "core/PrefKeys.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/prefs/Prefs.h"

void AccessibilitySettings::Awake() {
    // The first instance wins. A later one destroys its whole game object and returns before it
    // can touch the engine's options.
    if (!instance) {
        instance = this;
    } else if (instance.Get() != this) {
        engine().Destroy(gameObject());
        return;
    }
    engine().DontDestroyOnLoad(gameObject());
    Apply();
}

bool AccessibilitySettings::FewerFlashes() const {
    return BoolPrefs::GetBool(PrefKeys::ACCESS_FEWER_FLASHES, DesktopReducesMotion());
}

bool AccessibilitySettings::LessMotion() const {
    return BoolPrefs::GetBool(PrefKeys::ACCESS_LESS_MOTION, DesktopReducesMotion());
}

// A damaged value is read as the nearest size offered, so no store can make texts unreadable.
int AccessibilitySettings::NearestTextSize(std::int64_t percent) {
    // For example 0 gives 100, 130 gives 125 and 9000 gives 150.
    int nearest = kTextSizes[0];
    for (int size : kTextSizes) {
        if (std::llabs(size - percent) < std::llabs(nearest - percent))
            nearest = size;
    }
    return nearest;
}

int AccessibilitySettings::TextSizePercent() const {
    return NearestTextSize(host::Prefs::GetInt(PrefKeys::ACCESS_TEXT_SIZE, kTextSizes[0]));
}

bool AccessibilitySettings::FearCue() const {
    return BoolPrefs::GetBool(PrefKeys::ACCESS_FEAR_CUE, DesktopHighContrast());
}

bool AccessibilitySettings::Captions() const {
    return BoolPrefs::GetBool(PrefKeys::ACCESS_CAPTIONS, false);
}

void AccessibilitySettings::SetFewerFlashes(bool on) {
    BoolPrefs::SetBool(PrefKeys::ACCESS_FEWER_FLASHES, on);
    Apply();
}

void AccessibilitySettings::SetLessMotion(bool on) {
    BoolPrefs::SetBool(PrefKeys::ACCESS_LESS_MOTION, on);
    Apply();
}

void AccessibilitySettings::SetTextSizePercent(int percent) {
    host::Prefs::SetInt(PrefKeys::ACCESS_TEXT_SIZE, NearestTextSize(percent));
    Apply();
}

void AccessibilitySettings::NextTextSize() {
    const int current = TextSizePercent();
    // The search cannot fail, because TextSizePercent returns only sizes from this table; that
    // makes at + 1 valid.
    const auto* at = std::find(std::begin(kTextSizes), std::end(kTextSizes), current);
    const auto* next = at + 1 == std::end(kTextSizes) ? std::begin(kTextSizes) : at + 1;
    SetTextSizePercent(*next);
}

void AccessibilitySettings::SetFearCue(bool on) {
    // No Apply here or in SetCaptions: these two are not copied to the engine but read through
    // FearCueOn and CaptionsOn.
    BoolPrefs::SetBool(PrefKeys::ACCESS_FEAR_CUE, on);
}

void AccessibilitySettings::SetCaptions(bool on) {
    BoolPrefs::SetBool(PrefKeys::ACCESS_CAPTIONS, on);
}

void AccessibilitySettings::Apply() {
    host::AccessibilityOptions& options = engine().accessibility;
    options.fewerFlashes = FewerFlashes();
    options.lessMotion = LessMotion();
    // 125 percent becomes a scale of 1.25. As Update repeats this every frame, a value written to
    // these three options elsewhere does not last.
    options.textScale = static_cast<float>(TextSizePercent()) / 100.0f;
}

bool AccessibilitySettings::FearCueOn() {
    return instance && instance->FearCue();
}

bool AccessibilitySettings::CaptionsOn() {
    return instance && instance->Captions();
}
