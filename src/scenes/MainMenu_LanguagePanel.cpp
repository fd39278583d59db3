/*
 * Switches the localisation to the chosen language, then shows the marks whose entry equals the
 * language it reports back and hides the rest; enabling the panel redraws the marks too.
 */
#include "scenes/MainMenu_LanguagePanel.h"

#include "core/ProfileAccess.h"
#include "host/GameObject.h"
#include "host/i18n/Localization.h"
#include "host/ui/Image.h"

void MainMenu_LanguagePanel::Choose(const std::string& language) {
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    host::Localization::Current().SetLanguage(language);
    RefreshMarks();
}

void MainMenu_LanguagePanel::OnEnable() {
    RefreshMarks();
}

void MainMenu_LanguagePanel::RefreshMarks() {
    const std::string& current = host::Localization::Current().CurrentLanguage();
    for (const Choice& choice : choices) {
        if (choice.mark)
            choice.mark->gameObject().SetActive(choice.language == current);
    }
}
