#pragma once
#include "host/Object.h"
#include "host/ui/ClickEvent.h"
#include "host/ui/Graphic.h"

namespace host {

// Clicks when the pointer is pressed on it and released inside it while it and every canvas
// group above it are interactable. Its target graphic (the Graphic on the same object unless
// set) darkens while pressed and fades while not interactable.
class Button : public Component {
  public:
    bool interactable = true;
    // Reached by the keys' and pads' focus. A button that the night keeps on screen while the
    // keys are the finger (the pause button) is left out, so that a key never presses it.
    bool navigable = true;
    // Where the focus starts when it comes to a screen or dialog holding this button: its main
    // choice, or the safe one of a question.
    bool focusFirst = false;
    ClickEvent onClick;
    Ref<Graphic> targetGraphic;
    glm::vec4 pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledTint{0.6f, 0.6f, 0.6f, 0.5f};

    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }
    // What the event system calls; code may call them too.
    void PointerDown();
    void PointerUp(bool inside);

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

  private:
    bool pressed_ = false;
};

}  // namespace host
