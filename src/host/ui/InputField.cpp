/*
 * Edits a line of UTF-8 text while it has focus. Each frame Update takes the typed text and
 * backspaces from the engine's input, and Type folds them into one new string that goes through
 * SetText, which applies the limit and raises the change event. RefreshDisplay then copies the
 * state to the text component and the placeholder.
 */
#include "host/ui/InputField.h"

#include <cmath>

#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Text.h"

namespace host {
namespace {

bool IsContinuationByte(char c) {
    // In UTF-8 the bytes after a character's first have the form 10xxxxxx, so counting the others
    // counts characters.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t CountCharacters(const std::string& s) {
    std::size_t n = 0;
    for (char c : s)
        n += IsContinuationByte(c) ? 0 : 1;
    return n;
}

// Cuts after `limit` characters without splitting one.
std::string KeepCharacters(const std::string& s, std::size_t limit) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The count rises only on first bytes. With limit 2, "aéb" is cut where "b" starts,
        // keeping three bytes.
        if (!IsContinuationByte(s[i]) && count++ == limit)
            return s.substr(0, i);
    }
    return s;
}

void EraseLastCharacter(std::string& s) {
    // Drops the trailing continuation bytes, then the first byte, so one backspace removes a whole
    // character.
    while (!s.empty() && IsContinuationByte(s.back()))
        s.pop_back();
    if (!s.empty())
        s.pop_back();
}

}  // namespace

bool InputField::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::InteractableOf(gameObject());
}

void InputField::SetText(const std::string& text) {
    const std::string kept =
        characterLimit > 0 ? KeepCharacters(text, static_cast<std::size_t>(characterLimit)) : text;
    // Compared after the cut: typing into a full field changes nothing and raises no event.
    if (kept == text_)
        return;
    text_ = kept;
    RefreshDisplay();
    onValueChanged.Raise(text_);
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable())
        return;
    focused_ = true;
    focusTime_ = engine().time.unscaledTime;
    RefreshDisplay();
}

void InputField::DeactivateInputField() {
    if (!focused_)
        return;
    // Cleared before the event, so a listener that ends the edit again returns at once.
    focused_ = false;
    RefreshDisplay();
    onEndEdit.Raise(text_);
}

bool InputField::CaretVisible() const {
    if (!focused_)
        return false;
    const double since = engine().time.unscaledTime - focusTime_;
    // On for the first half of each second since focus: shown at 1.3 s, hidden at 1.7 s.
    return std::fmod(since, 1.0) < 0.5;
}

void InputField::Type(const std::string& typed, int backspaces) {
    std::string next = text_;
    // Backspaces apply before the new characters: "ab" with one backspace and "c" becomes "ac".
    for (int i = 0; i < backspaces; ++i)
        EraseLastCharacter(next);
    for (char c : typed) {
        if (c == '\n' || c == '\r')
            continue;
        next += c;
    }
    if (characterLimit > 0 && CountCharacters(next) > static_cast<std::size_t>(characterLimit))
        next = KeepCharacters(next, static_cast<std::size_t>(characterLimit));
    SetText(next);
}

void InputField::Update() {
    if (!focused_)
        return;
    const Input& input = engine().GetInput();
    if (!input.TypedText().empty() || input.Backspaces() > 0)
        Type(input.TypedText(), input.Backspaces());
    // Needed even without typing, since the caret blinks with time.
    RefreshDisplay();
    // Focus is tested again because a listener of the change event may have ended the edit.
    if (input.GetSubmitKeyDown() && focused_)
        onSubmit.Raise(text_);
}

void InputField::OnDisable() {
    DeactivateInputField();
}

void InputField::RefreshDisplay() {
    if (Text* shown = textComponent.Get()) {
        std::string display = text_;
        if (CaretVisible())
            display += "|";
        shown->richText = false;  // typed text is shown as typed, never as markup
        // A long entry shows its end, where the caret is, on one line inside the field.
        shown->wrap = false;
        shown->ellipsis = shown->ellipsisKeepsEnd = true;
        if (shown->text != display)
            shown->text = display;
    }
    if (Graphic* hint = placeholder.Get()) {
        const bool show = text_.empty() && !focused_;
        if (hint->IsEnabled() != show)
            hint->SetEnabled(show);
    }
}

}  // namespace host
