/*
 * Turns a press and release into a click, and tints the target graphic each LateUpdate to match
 * the button's state.
 */
#include "host/ui/Button.h"

#include "host/GameObject.h"
#include "host/ui/CanvasGroup.h"

namespace host {

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::InteractableOf(gameObject());
}

void Button::Awake() {
    if (!targetGraphic)
        targetGraphic = GetComponent<Graphic>();
}

void Button::PointerDown() {
    pressed_ = IsInteractable();
}

void Button::PointerUp(bool inside) {
    // Checked again at release, so a button that stops being interactable mid-press does not
    // click. The press is cleared before listeners run.
    const bool click = pressed_ && inside && IsInteractable();
    pressed_ = false;
    if (click)
        onClick.Invoke();
}

void Button::LateUpdate() {
    if (Graphic* g = targetGraphic.Get()) {
        if (!IsInteractable())
            g->tint = disabledTint;
        else
            g->tint = pressed_ ? pressedTint : glm::vec4(1.0f);
    }
}

void Button::OnDisable() {
    pressed_ = false;
    if (Graphic* g = targetGraphic.Get())
        g->tint = glm::vec4(1.0f);
}

}  // namespace host
