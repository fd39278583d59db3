#pragma once
#include <glm/glm.hpp>

#include "host/Component.h"
#include "host/ReferenceScreen.h"

namespace host {

// How a canvas designed for the reference resolution grows or shrinks with the screen.
class CanvasScaler : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    // Used as it stands in constant-pixel-size mode.
    float scaleFactor = 1.0f;
    glm::vec2 referenceResolution = kReferenceScreen;
    // 0 scales by the width alone, 1 by the height alone, between blends them geometrically.
    float matchWidthOrHeight = 0.0f;

    // Canvas units to screen pixels for a screen of this size.
    float FactorFor(glm::vec2 screenSize) const;
    // The factor that fits the whole reference layout on the screen: the smaller of the ratios.
    static float FitFactor(glm::vec2 screenSize, glm::vec2 reference);
};

}  // namespace host
