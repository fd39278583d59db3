#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "host/Component.h"

namespace host {

class RectTransform;

// Base of everything drawn on a canvas: a colour and whether it takes pointer hits. It needs a
// RectTransform on its object, which gives its rectangle.
class Graphic : public Component {
  public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;
    // Set by a button to show its state (pressed, disabled); multiplies the colour.
    glm::vec4 tint{1.0f};
    // Drawn in place of what colour, tint and groups give when set (a SoftFlash softening a
    // flash); the game keeps reading and tweening `color` and the groups.
    std::optional<glm::vec4> shownColor;

    RectTransform* Rect() const;
    // The colour to draw with: colour × tint, alpha × the canvas groups' alpha.
    glm::vec4 DrawColor() const;
    // The same, ignoring `shownColor`.
    glm::vec4 SetColor() const;
    // Whether a pointer at this screen pixel lands on this element (ignoring what lies above).
    virtual bool Raycast(glm::vec2 screenPoint) const;
};

}  // namespace host
