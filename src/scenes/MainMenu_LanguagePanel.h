#pragma once
#include <string>
#include <vector>

#include "host/Component.h"

namespace host {
class Image;
}

// The language panel of the main menu's settings: each of its buttons switches the interface to
// one language at once, and the button of the language in use is marked.
class MainMenu_LanguagePanel : public host::Component {
  public:
    struct Choice {
        std::string language;  // a table of the localisation, e.g. "es"
        host::Image* mark = nullptr;
    };
    std::vector<Choice> choices;

    void Choose(const std::string& language);
    void OnEnable() override;

  private:
    void RefreshMarks();
};
