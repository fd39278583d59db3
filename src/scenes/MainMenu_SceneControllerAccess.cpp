// The accessibility page of the settings: fewer flashes, less motion, the text size, the fear
// ring and the sound captions. Each choice is stored the moment it is made.
#include <string>
#include <utility>

#include "core/AccessibilitySettings.h"
#include "core/ProfileAccess.h"
#include "host/Engine.h"
#include "host/i18n/Culture.h"
#include "host/i18n/Localization.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "scenes/MainMenu_SceneController.h"

// The rows are filled before the panel opens, so it does not appear with the icons of an earlier
// visit.
void MainMenu_SceneController::ClickAccess() {
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    RefreshAccessRows();
    StartCoroutine(OpenPanel(canvas_Access, Pages::Settings_Access));
}

void MainMenu_SceneController::CloseAccess() {
    ClosePanel(canvas_Access);
}

// The toggle reads the setting when the change runs, not at the click, so it flips whatever value
// is in force by then.
void MainMenu_SceneController::ClickFewerFlashes() {
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    StartCoroutine(
        ChangeAccess([](AccessibilitySettings& a) { a.SetFewerFlashes(!a.FewerFlashes()); }));
}

void MainMenu_SceneController::ClickLessMotion() {
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    StartCoroutine(
        ChangeAccess([](AccessibilitySettings& a) { a.SetLessMotion(!a.LessMotion()); }));
}

void MainMenu_SceneController::ClickTextSize() {
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    StartCoroutine(ChangeAccess([](AccessibilitySettings& a) { a.NextTextSize(); }));
}

void MainMenu_SceneController::ClickFearCue() {
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    StartCoroutine(ChangeAccess([](AccessibilitySettings& a) { a.SetFearCue(!a.FearCue()); }));
}

void MainMenu_SceneController::ClickCaptions() {
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    StartCoroutine(ChangeAccess([](AccessibilitySettings& a) { a.SetCaptions(!a.Captions()); }));
}

// Shared path of the page's five settings. The change runs inside SettleAfter on the live
// settings, and the rows are then read back from there, so the page shows what was kept rather
// than what was asked for. The callable is moved into the closure, which must own it because the
// coroutine can outlive this call.
host::Routine MainMenu_SceneController::ChangeAccess(
    std::function<void(AccessibilitySettings&)> change) {
    return SettleAfter(canvas_Access, [this, change = std::move(change)] {
        if (AccessibilitySettings* settings = AccessibilitySettings::instance.Get())
            change(*settings);
        RefreshAccessRows();
    });
}

// With no settings object the rows keep their present look. A missing icon is skipped without
// affecting the others.
void MainMenu_SceneController::RefreshAccessRows() {
    const AccessibilitySettings* settings = AccessibilitySettings::instance.Get();
    if (!settings)
        return;
    auto show = [this](host::Image* icon, bool on) {
        if (icon)
            icon->sprite = on ? sprite_On : sprite_Off;
    };
    show(img_FewerFlashes, settings->FewerFlashes());
    show(img_LessMotion, settings->LessMotion());
    show(img_FearCue, settings->FearCue());
    show(img_Captions, settings->Captions());
    // The percentage is formatted for the culture first and then put into the localised phrase, so
    // a size of 120 enters it as text and the wording around it stays with the translation.
    if (text_TextSize) {
        text_TextSize->text = host::Localization::Current().Format(
            "ui_text_size_value",
            {host::Culture::Current().FormatN0(std::int64_t{settings->TextSizePercent()})});
    }
}
