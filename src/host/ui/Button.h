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
