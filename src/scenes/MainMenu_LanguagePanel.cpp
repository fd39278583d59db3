/*
 * Switches the game's language and marks the current choice. The marks follow what Localization
 * reports and not the click itself, and are set again each time the panel is enabled.
 */
#include "scenes/MainMenu_LanguagePanel.h"

#include "host/GameObject.h"
#include "host/i18n/Localization.h"
#include "host/ui/Image.h"
#include "run/RunServices.h"

void MainMenu_LanguagePanel::Choose(const std::string& language) {
    RunServices::PlayOnce(RunServices::Sound::Button);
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
