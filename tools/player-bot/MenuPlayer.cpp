#include "MenuPlayer.h"
#include "JsonRead.h"

#include <algorithm>
#include <cctype>

namespace {

// Seconds to wait for an advertisement that was asked for before giving up on it.
constexpr double kAdPatienceSeconds = 3.0;

bool Has(const nlohmann::json& buttons, const std::string& name) {
    return std::any_of(buttons.begin(), buttons.end(),
                       [&](const auto& b) { return JsonRead::Text(b, "name") == name; });
}

std::string Tap(const std::string& name) {
    return "tap " + name;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::string MenuPlayer::Next(const nlohmann::json& dump, const nlohmann::json& buttons,
                             double nowSeconds) {
    const std::string scene = JsonRead::Text(dump, "activeScene");
    const nlohmann::json controller =
        dump.contains("controller") && JsonRead::Field(dump, "controller").is_object()
            ? JsonRead::Field(dump, "controller")
            : nlohmann::json::object();
    if (scene == "Game") {
        const std::string state = JsonRead::Text(controller, "states");
        if (state == "Tutorial" || state == "Tutorial_Skip") {
            if (Has(buttons, "ClickYes"))
                return Tap("ClickYes");
            if (Has(buttons, "button_SkipTutorial"))
                return Tap("button_SkipTutorial");
            return {};
        }
        if (state == "GameOver")
            return GameOver(controller, buttons, nowSeconds);
        return {};
    }
    if (scene == "MainMenu")
        return Has(buttons, "ClickPlay") ? Tap("ClickPlay") : std::string();
    if (scene == "Upgrade")
        return Upgrade(buttons);
    if (scene == "Gacha")
        return Has(buttons, "ClickGacha") ? Tap("ClickGacha") : std::string();
    return Elsewhere(buttons);
}

// Each offer is taken once: the revive first, the free star coins afterwards; when nothing more
// is offered, or an advertisement does not come, the series ends.
std::string MenuPlayer::GameOver(const nlohmann::json& controller, const nlohmann::json& buttons,
                                 double now) {
    const std::string offer = JsonRead::Text(controller, "offer");
    if (Has(buttons, "btn_WatchAds")) {
        if (offer != lastOffer_) {
            lastOffer_ = offer;
            adAskedAt_ = now;
            return Tap("btn_WatchAds");
        }
        if (now - adAskedAt_ < kAdPatienceSeconds)
            return {};
    }
    return Has(buttons, "EndGame") ? Tap("EndGame") : std::string();
}

// The card offered first is already chosen when the scene opens; remembering it takes it.
std::string MenuPlayer::Upgrade(const nlohmann::json& buttons) {
    if (Has(buttons, "button_Memorize"))
        return Tap("button_Memorize");
    for (const auto& b : buttons) {
        const std::string name = JsonRead::Text(b, "name");
        if (name.rfind("object_", 0) == 0)
            return Tap(name);
    }
    return {};
}

// A screen laid on top (a skin browser after the draw, say): its close or back button.
std::string MenuPlayer::Elsewhere(const nlohmann::json& buttons) const {
    for (const auto& b : buttons) {
        const std::string name = JsonRead::Text(b, "name");
        const std::string lower = Lower(name);
        if (lower.find("exitgame") != std::string::npos)
            continue;
        if (lower.find("close") != std::string::npos || lower.find("back") != std::string::npos)
            return Tap(name);
    }
    return "back";
}
