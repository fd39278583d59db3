// The settings page: its slides, the three switches, the language and hint panels, customer
// support and the legal pages.
#include <spdlog/spdlog.h>

#include "core/BoolPrefs.h"
#include "core/PrefKeys.h"
#include "core/ProfileAccess.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/PanelAnimations.h"
#include "scenes/MainMenu_SceneController.h"

namespace {
// Length of the fades in OpenPanel and ClosePanel. It is longer than the settle time, so a panel
// is still fading when the settings canvas takes input again.
constexpr float kPanelFadeSeconds = 0.5f;
constexpr float kSettleSeconds = 0.1f;
// These are keys handed to openWebPage as they stand, not web addresses.
constexpr const char* kPrivacyPolicyKey = "web.privacyPolicyUrl";
constexpr const char* kTermsOfServiceKey = "web.termsOfServiceUrl";
}  // namespace

// The page is switched off while it is closed, so its buttons never stand in for the buttons of
// a scene laid on top that bear the same names.
void MainMenu_SceneController::ClickSettings() {
    // The state stays Transition until the last callback of the chain sets Settings_Home, so code
    // that reads pages does not take a moving page for an open one.
    pages = Pages::Transition;
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    if (canvas_MainMenu)
        host::PanelAnimations::SetInteractive(*canvas_MainMenu, false, false);
    SlideMainPageOut([this] {
        if (!canvas_Settings || !object_Settings)
            return;
        // The canvas goes to full alpha in zero seconds and then slides in, so the page is already
        // opaque while it moves. Its input comes on after the slide has ended.
        canvas_Settings->gameObject().SetActive(true);
        host::PanelAnimations::Fade(engine(), *canvas_Settings, 1.0f, 0.0f).OnComplete([this] {
            SlideX(*object_Settings, kSettingsX, kSlideSeconds).OnComplete([this] {
                host::PanelAnimations::SetInteractive(*canvas_Settings, true, true);
                pages = Pages::Settings_Home;
            });
        });
    });
}

void MainMenu_SceneController::ClickBack() {
    pages = Pages::Transition;
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    if (!canvas_Settings || !object_Settings)
        return;
    // Input goes off before the slide starts, so a button cannot be pressed on a page that is
    // leaving.
    host::PanelAnimations::SetInteractive(*canvas_Settings, false, false);
    SlideX(*object_Settings, kSettingsOutX, kSlideSeconds).OnComplete([this] {
        // Switched off in the callback, since doing it earlier would make the page vanish in the
        // middle of its slide.
        canvas_Settings->gameObject().SetActive(false);
        // The language may have changed, and the numbers with it.
        FillTexts();
        SlideMainPageIn([this] { MainPageReady(); });
    });
}

void MainMenu_SceneController::ClickBGM() {
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    // The flag has the sense of muted: true means silence. The vibration flag below has the
    // opposite sense, true for on.
    StartCoroutine(FlipSwitch(bgm_muted, &MainMenu_SceneController::ApplyBgm));
}

void MainMenu_SceneController::ClickSFX() {
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    StartCoroutine(FlipSwitch(sfx_muted, &MainMenu_SceneController::ApplySfx));
}

void MainMenu_SceneController::ClickVibration() {
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    StartCoroutine(FlipSwitch(vibration_On, &MainMenu_SceneController::ApplyVibration));
}

// Takes the switch by reference, so the flip lands in the controller's own field. With bgm_muted
// at false, the change sets it to true and calls ApplyBgm(true). The referenced bool must outlive
// the coroutine, which a member of the controller does as long as the controller exists.
host::Routine MainMenu_SceneController::FlipSwitch(bool& value,
                                                   void (MainMenu_SceneController::*apply)(bool)) {
    return SettleAfter(canvas_Settings, [this, &value, apply] {
        value = !value;
        (this->*apply)(value);
        // Comes after the flip, so the icons are refreshed from the new value.
        RefreshSwitchIcons();
    });
}

void MainMenu_SceneController::ApplyBgm(bool muted) {
    ProfileAccess::SetBgm(muted);
}

void MainMenu_SceneController::ApplySfx(bool muted) {
    ProfileAccess::SetSfx(muted);
}

void MainMenu_SceneController::ApplyVibration(bool on) {
    BoolPrefs::SetBool(PrefKeys::VIBRATION_STATUS, on);
}

void MainMenu_SceneController::ClickLanguage() {
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    StartCoroutine(OpenPanel(canvas_Language, Pages::Settings_Language));
}

void MainMenu_SceneController::CloseLanguage() {
    ClosePanel(canvas_Language);
}

void MainMenu_SceneController::ClickHint() {
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    StartCoroutine(OpenPanel(canvas_Guide, Pages::Settings_Hint));
}

void MainMenu_SceneController::ClickCloseHint() {
    ClosePanel(canvas_Guide);
}

// Two timings run side by side: the panel fades for 0.5 seconds, while the settings canvas is
// locked for 0.1 seconds. The page is named in pages when the fade ends, not when this coroutine
// does.
host::Routine MainMenu_SceneController::OpenPanel(host::CanvasGroup* panel, Pages page) {
    pages = Pages::Transition;
    if (canvas_Settings)
        canvas_Settings->interactable = false;
    if (panel) {
        // Set at the start of the fade, so the panel already catches touches when the settings
        // canvas becomes interactable again 0.4 seconds before the fade is over.
        panel->blocksRaycasts = true;
        // The callback copies panel and page because it runs after the coroutine has finished,
        // when the coroutine's own parameters may be gone.
        host::PanelAnimations::Fade(engine(), *panel, 1.0f, kPanelFadeSeconds)
            .OnComplete([this, panel, page] {
                panel->interactable = true;
                pages = page;
            });
    }
    co_await host::WaitSeconds{kSettleSeconds};
    if (canvas_Settings)
        canvas_Settings->interactable = true;
}

// Plays the button sound itself, which is why CloseLanguage and ClickCloseHint do not.
void MainMenu_SceneController::ClosePanel(host::CanvasGroup* panel) {
    pages = Pages::Transition;
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    // With no panel there is no fade to end the transition, so the state goes back to
    // Settings_Home here.
    if (!panel) {
        pages = Pages::Settings_Home;
        return;
    }
    host::PanelAnimations::SetInteractive(*panel, false, false);
    host::PanelAnimations::Fade(engine(), *panel, 0.0f, kPanelFadeSeconds).OnComplete([this] {
        pages = Pages::Settings_Home;
    });
}

void MainMenu_SceneController::ClickCustomerSupport() {
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    // The hook is tested when the change runs, and a missing one leaves a warning in the log
    // instead of calling an empty function.
    StartCoroutine(SettleAfter(canvas_Settings, [this] {
        if (showSupportConversation)
            showSupportConversation();
        else
            spdlog::warn("main menu: no customer support to open");
    }));
}

void MainMenu_SceneController::ClickPrivatePolicy() {
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    StartCoroutine(SettleAfter(canvas_Settings, [this] {
        if (openWebPage)
            openWebPage(kPrivacyPolicyKey);
    }));
}

void MainMenu_SceneController::ClickTermsOfService() {
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    StartCoroutine(SettleAfter(canvas_Settings, [this] {
        if (openWebPage)
            openWebPage(kTermsOfServiceKey);
    }));
}

// One change, then the page takes no touch for a tenth of a second, so a second tap cannot
// undo the first or open a second page on top.
host::Routine MainMenu_SceneController::SettleAfter(host::CanvasGroup* panel,
                                                    std::function<void()> change) {
    // A null panel skips the locking alone; the change and the wait still take place.
    if (panel)
        panel->interactable = false;
    // The change is held by value in the coroutine, so the lambda stays valid however long the
    // caller's own copy lives.
    change();
    co_await host::WaitSeconds{kSettleSeconds};
    if (panel)
        panel->interactable = true;
}
