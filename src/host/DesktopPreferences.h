#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace host {

// What the desktop says about the player's needs, where it says anything: animations turned
// off (reduced motion) and a high-contrast theme. Read from GTK's settings file and the
// GTK_THEME variable, which every common Linux desktop keeps in step with its own settings
// panel; the browser build fills it from the page's media queries. Nothing here is stored.
struct DesktopPreferences {
    std::optional<bool> reducedMotion;
    std::optional<bool> highContrast;

    // `getEnv` reads one environment variable (null when unset); `configHome` is the XDG config
    // folder holding gtk-3.0/settings.ini.
    static DesktopPreferences Read(const std::function<const char*(const char*)>& getEnv,
                                   const std::filesystem::path& configHome);
    // The same from GTK's settings text alone.
    static DesktopPreferences FromGtkSettings(const std::string& settingsIni);
};

}  // namespace host
