/*
 * A bound text is filled from its term when bound, when enabled and whenever the localisation it
 * listens to changes language.
 */
#include "host/i18n/LocalizedText.h"

#include "host/GameObject.h"
#include "host/i18n/Localization.h"
#include "host/ui/Text.h"

namespace host {

LocalizedText& LocalizedText::Bind(Text& text, const std::string& term,
                                   std::vector<std::string> arguments) {
    GameObject& object = text.gameObject();
    LocalizedText* bound = object.GetComponent<LocalizedText>();
    // Binding the same text again reuses its component, so the new term and arguments replace the
    // old ones instead of competing with them.
    if (!bound)
        bound = &object.AddComponent<LocalizedText>();
    bound->term = term;
    bound->arguments = std::move(arguments);
    bound->Refresh();
    return *bound;
}

void LocalizedText::Refresh() {
    Text* text = GetComponent<Text>();
    // Without a term the text keeps whatever it shows, as for a component enabled before Bind has
    // set one.
    if (!text || term.empty())
        return;
    text->text = Localization::Current().Format(term, arguments);
}

void LocalizedText::OnEnable() {
    listened_ = &Localization::Current();
    subscription_ = listened_->languageChanged.Subscribe([this](const std::string&) { Refresh(); });
    Refresh();
}

// Only the table still installed is told: one that was replaced may be gone already.
void LocalizedText::OnDisable() {
    if (listened_ == &Localization::Current())
        listened_->languageChanged.Unsubscribe(subscription_);
    listened_ = nullptr;
    subscription_ = 0;
}

}  // namespace host
