/*
 * Gathers two wishes of the desktop, less motion and high contrast, from GTK's settings text and
 * the environment. Read loads the file, hands its text to FromGtkSettings, then lets the variable
 * replace the contrast answer. A field stays empty when no source gave an answer, which is
 * different from an answer of false.
 */
#include "host/DesktopPreferences.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace host {

namespace {

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    // For " a b " first is 1 and the last kept index is 3, so 3 - 1 + 1 = 3 characters remain.
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A substring match without regard to case, so HighContrastInverse counts too.
bool NamesHighContrast(const std::string& theme) {
    return Lower(theme).find("highcontrast") != std::string::npos;
}

std::optional<bool> IniBool(const std::string& value) {
    const std::string v = Lower(value);
    if (v == "true" || v == "1")
        return true;
    if (v == "false" || v == "0")
        return false;
    return std::nullopt;
}

}  // namespace

DesktopPreferences DesktopPreferences::FromGtkSettings(const std::string& settingsIni) {
    DesktopPreferences found;
    std::istringstream lines(settingsIni);
    std::string line;
    while (std::getline(lines, line)) {
        const auto equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = Trimmed(line.substr(0, equals));
        const std::string value = Trimmed(line.substr(equals + 1));
        if (key == "gtk-enable-animations") {
            // An unrecognised value leaves reducedMotion as it was. The flag is inverted:
            // gtk-enable-animations=0 gives true.
            if (const auto enabled = IniBool(value))
                found.reducedMotion = !*enabled;
        } else if (key == "gtk-theme-name") {
            found.highContrast = NamesHighContrast(value);
        }
    }
    return found;
}

DesktopPreferences DesktopPreferences::Read(const std::function<const char*(const char*)>& getEnv,
                                            const std::filesystem::path& configHome) {
    DesktopPreferences found;
    if (!configHome.empty()) {
        std::ifstream file(configHome / "gtk-3.0" / "settings.ini");
        if (file) {
            std::ostringstream text;
            text << file.rdbuf();
            found = FromGtkSettings(text.str());
        }
    }
    // The variable wins over the file, as it does for GTK itself.
    if (const char* theme = getEnv("GTK_THEME"); theme && *theme)
        found.highContrast = NamesHighContrast(theme);
    // A set variable that names an ordinary theme has turned a true from the file into false.
    return found;
}

}  // namespace host
