#pragma once
#include <cstdint>

#include "host/Component.h"
#include "host/DesktopPreferences.h"
#include "host/Object.h"

// The player's accessibility choices. Each is kept in the store the moment it is made and
// copied to the engine, whose libraries soften flashes, hold decorative motion still and draw
// texts larger; the night reads the fear cue and the captions from here. A choice the player
// never made follows the desktop where it states a preference: reduced motion turns on fewer
// flashes and less motion, a high-contrast theme the fear cue that needs no light. Lives on a
// persistent object, like the profile.
class AccessibilitySettings : public host::Component {
  public:
    static inline host::Ref<AccessibilitySettings> instance;

    // The text sizes offered, in percent of the normal size.
    static constexpr int kTextSizes[] = {100, 125, 150};

    explicit AccessibilitySettings(host::DesktopPreferences desktop = {}) : desktop_(desktop) {}

    void Awake() override;
    // The store can change under the game (the console, a replay's start): the engine follows
    // it every frame, before anything draws.
    void Update() override { Apply(); }

    bool FewerFlashes() const;
    bool LessMotion() const;
    int TextSizePercent() const;
    bool FearCue() const;
    bool Captions() const;

    void SetFewerFlashes(bool on);
    void SetLessMotion(bool on);
    // Sizes other than those offered are taken as the nearest offered one.
    void SetTextSizePercent(int percent);
    // 100 → 125 → 150 → 100.
    void NextTextSize();
    void SetFearCue(bool on);
    void SetCaptions(bool on);

    // Copies the stored choices to the engine (after a change, and at start).
    void Apply();

    // Reads as off / 100 % when no instance exists (a bare test scene).
    static bool FearCueOn();
    static bool CaptionsOn();

  private:
    static int NearestTextSize(std::int64_t percent);
    bool DesktopReducesMotion() const { return desktop_.reducedMotion.value_or(false); }
    bool DesktopHighContrast() const { return desktop_.highContrast.value_or(false); }

    host::DesktopPreferences desktop_;
};
