#pragma once
#include <string>

#include "host/Event.h"
#include "host/Object.h"
#include "host/ui/Graphic.h"

namespace host {

class Text;

// A one-line text entry: a click focuses it, typed text and backspaces edit it while focused,
// Enter submits it (the edit goes on), a press elsewhere ends the edit. It shows its text (with a
// blinking caret while focused) in its text component and the placeholder while empty and not
// focused.
class InputField : public Component {
  public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;  // in characters; 0 for none
    bool interactable = true;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    // Raised with the text when Enter goes down while focused, after that frame's typing.
    Event<const std::string&> onSubmit;

    const std::string& GetText() const { return text_; }
    // Cut to the character limit; raises onValueChanged when it changes.
    void SetText(const std::string& text);
    bool IsFocused() const { return focused_; }
    bool IsInteractable() const;
    void ActivateInputField();
    void DeactivateInputField();
    bool CaretVisible() const;

    void Update() override;
    void OnDisable() override;

  private:
    void RefreshDisplay();
    void Type(const std::string& typed, int backspaces);

    std::string text_;
    bool focused_ = false;
    double focusTime_ = 0.0;
};

}  // namespace host
