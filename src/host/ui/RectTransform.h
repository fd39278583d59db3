#pragma once
#include <glm/glm.hpp>

#include "host/Component.h"
#include "host/ui/UiAffine.h"

namespace host {

class Canvas;

// Where an interface element sits inside its parent's rectangle: anchors (fractions of the
// parent, (0, 0) bottom left), a position of its pivot relative to the anchors, and a size
// added to the anchors' span. The object's Transform supplies the scale (x, y) and, through a
// half turn about y or x, the mirroring; a turn about z rotates only the element's own picture.
class RectTransform : public Component {
  public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};
    glm::vec2 pivot{0.5f};

    // The element's rectangle on the screen, in pixels with the origin at the top left.
    struct ScreenArea {
        UiRect rect;
        bool mirrorX = false;
        bool mirrorY = false;
        float rotation = 0.0f;  // degrees, clockwise on the screen
    };

    // Fills the parent: anchors at its corners, no extra size, centred pivot.
    void Stretch();
    // One anchor point, the pivot's offset from it and a fixed size.
    void Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);

    Canvas* GetCanvas() const;
    // Own rectangle in own units, relative to the pivot.
    UiRect LocalRect() const;
    // Own units to canvas units.
    UiAffine ToCanvas() const;
    ScreenArea ScreenRect() const;
    glm::vec2 ScreenCenter() const { return ScreenRect().rect.Center(); }
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;
    // Moves the anchored position so the pivot lands on this screen pixel (following a world
    // object: pass the camera's screen point of it).
    void SetScreenPosition(glm::vec2 screenPoint);

  private:
    struct Frame {
        UiAffine toCanvas;
        UiRect rect;
    };
    Frame ParentFrame() const;
    glm::vec2 PivotInParent(const Frame& parent) const;
    glm::vec2 ScaleAndMirror() const;
};

}  // namespace host
