/*
 * Checks how desktop preferences are parsed and how AccessibilitySettings combines them with the
 * player's stored choices. The parsing test needs no world; the others spawn the component in a
 * PlayerWorld and compare its getters with the engine's accessibility values and the stored
 * preferences.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "PlayerWorld.h"
#include "core/AccessibilitySettings.h"
#include "core/PrefKeys.h"
#include "host/DesktopPreferences.h"
#include "host/GameObject.h"
#include "host/prefs/Prefs.h"

namespace {

// The component lives in the world of `p`, so the reference must not outlast it. Each call spawns
// another component; a test calls this once and keeps the result.
AccessibilitySettings& Settings(PlayerWorld& p, host::DesktopPreferences desktop = {}) {
    return p.world.Spawn("Accessibility").AddComponent<AccessibilitySettings>(desktop);
}

}  // namespace

TEST(DesktopPreferences, GtkSettingsAndTheThemeVariableAreRead) {
    // An empty optional means the desktop said nothing, which differs from false. The animation
    // setting is inverted on the way: gtk-enable-animations=false gives reducedMotion true.
    const struct {
        const char* ini;
        const char* themeVariable;
        std::optional<bool> reducedMotion;
        std::optional<bool> highContrast;
    } cases[] = {
        {"", nullptr, std::nullopt, std::nullopt},
        {"[Settings]\ngtk-enable-animations=false\n", nullptr, true, std::nullopt},
        {"[Settings]\ngtk-enable-animations = 1\ngtk-theme-name=Adwaita\n", nullptr, false, false},
        {"gtk-theme-name=HighContrastInverse\n", nullptr, std::nullopt, true},
        {"gtk-enable-animations=maybe\n", nullptr, std::nullopt, std::nullopt},
        {"gtk-theme-name=HighContrast\n", "Adwaita:dark", std::nullopt,
         false},  // the variable wins
        {"", "HighContrast", std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ini) + " / " + (c.themeVariable ? c.themeVariable : "unset"));
        host::DesktopPreferences found = host::DesktopPreferences::FromGtkSettings(c.ini);
        if (c.themeVariable) {
            const std::string theme = c.themeVariable;
            // The lambda stands in for the environment, so the process's own GTK_THEME cannot
            // change the outcome. Only highContrast is taken from this result; reducedMotion still
            // comes from the ini text.
            const auto fromVariable = host::DesktopPreferences::Read(
                [&theme](const char* name) {
                    return std::string(name) == "GTK_THEME" ? theme.c_str() : nullptr;
                },
                {});
            found.highContrast = fromVariable.highContrast;
        }
        EXPECT_EQ(found.reducedMotion, c.reducedMotion);
        EXPECT_EQ(found.highContrast, c.highContrast);
    }
}

// The desktop only speaks for a choice the player never made; what the player chose is kept.
TEST(AccessibilitySettings, TheDesktopGivesTheDefaultsAndAStoredChoiceWins) {
    PlayerWorld p;
    host::DesktopPreferences desktop;
    desktop.reducedMotion = true;
    desktop.highContrast = true;
    AccessibilitySettings& settings = Settings(p, desktop);
    EXPECT_TRUE(settings.FewerFlashes());
    EXPECT_TRUE(settings.LessMotion());
    EXPECT_TRUE(settings.FearCue());
    EXPECT_FALSE(settings.Captions());
    EXPECT_TRUE(p.engine().accessibility.lessMotion);

    // The desktop still asks for less motion and more contrast here, so a false from the getters
    // can only come from the player's choice.
    settings.SetLessMotion(false);
    settings.SetFearCue(false);
    EXPECT_FALSE(settings.LessMotion());
    EXPECT_FALSE(settings.FearCue());
    EXPECT_FALSE(p.engine().accessibility.lessMotion);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(host::Prefs::GetInt(PrefKeys::ACCESS_LESS_MOTION, -1), 0);
}

TEST(AccessibilitySettings, TextSizesStepThroughTheThreeOfferedAndAStrangeValueReadsAsTheNearest) {
    PlayerWorld p;
    AccessibilitySettings& settings = Settings(p);
    EXPECT_EQ(settings.TextSizePercent(), 100);
    // The fourth step proves the wrap: 100 goes to 125, 150, back to 100, then 125 again, where
    // the engine's scale is 1.25.
    for (int expected : {125, 150, 100, 125}) {
        settings.NextTextSize();
        EXPECT_EQ(settings.TextSizePercent(), expected);
        EXPECT_FLOAT_EQ(p.engine().accessibility.textScale, expected / 100.0f);
    }
    // 130 is 5 away from 125 and 20 away from 150, so it reads as 125. The two extremes of int
    // catch a distance computed in int, which would overflow.
    for (auto [stored, read] :
         {std::pair{-7, 100}, {130, 125}, {2147483647, 150}, {-2147483647 - 1, 100}}) {
        // Written past the component, since stepping through the sizes never produces such values.
        host::Prefs::SetInt(PrefKeys::ACCESS_TEXT_SIZE, stored);
        EXPECT_EQ(settings.TextSizePercent(), read) << stored;
    }
}
