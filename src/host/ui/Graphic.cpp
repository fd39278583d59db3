/*
 * Combines an element's own fields with the canvas groups above it to give its drawn colour and
 * its pointer hits.
 */
#include "host/ui/Graphic.h"

#include "host/GameObject.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/RectTransform.h"

namespace host {

RectTransform* Graphic::Rect() const {
    return GetComponent<RectTransform>();
}

glm::vec4 Graphic::DrawColor() const {
    return shownColor ? *shownColor : SetColor();
}

glm::vec4 Graphic::SetColor() const {
    // Groups affect alpha alone: colour alpha 0.8, tint alpha 0.5 and group alpha 0.5 give 0.2.
    glm::vec4 c = color * tint;
    c.a *= CanvasGroup::AlphaOf(gameObject());
    return c;
}

bool Graphic::Raycast(glm::vec2 screenPoint) const {
    if (!raycastTarget || !IsActiveAndEnabled())
        return false;
    const RectTransform* rect = Rect();
    return rect && rect->ContainsScreenPoint(screenPoint) &&
           CanvasGroup::BlocksRaycastsOf(gameObject());
}

}  // namespace host
