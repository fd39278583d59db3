#pragma once
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/Event.h"

namespace host {

class Localization;
class Text;

// Keeps the Text on its object showing a term in the current language (a term used as a format
// gets its arguments filled in). It writes the text when enabled and at every language switch,
// so what is on screen changes language without the scene being built again.
class LocalizedText : public Component {
  public:
    std::string term;
    std::vector<std::string> arguments;

    // Shows `term` on `text` from now on, adding the component to its object when it has none.
    static LocalizedText& Bind(Text& text, const std::string& term,
                               std::vector<std::string> arguments = {});

    // Writes the term's text in the current language into the Text.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;

  private:
    Localization* listened_ = nullptr;
    Event<const std::string&>::Id subscription_ = 0;
};

}  // namespace host
