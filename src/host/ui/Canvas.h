#pragma once
#include <glm/glm.hpp>

#include "host/Component.h"

namespace host {

// The root of a tree of interface elements laid over the whole screen. Canvas units are the
// reference layout's pixels with y up from the bottom left; the scaler on the same object (if
// any) maps them to screen pixels. Higher sorting orders are drawn over lower ones.
class Canvas : public Component {
  public:
    int sortingOrder = 0;

    float ScaleFactor() const;
    glm::vec2 ScreenSize() const;
    // The screen in canvas units.
    glm::vec2 Size() const;
    // Canvas units (y up) to screen pixels (origin top left), and back.
    glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const;
    glm::vec2 ScreenToCanvas(glm::vec2 screenPoint) const;

    ~Canvas() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    Engine* registeredWith_ = nullptr;
};

}  // namespace host
