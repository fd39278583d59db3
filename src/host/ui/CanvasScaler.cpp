/*
 * Turns a screen size into canvas-to-screen scale, either the fixed factor or a blend of the width
 * and height ratios to the reference.
 */
#include "host/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace host {

float CanvasScaler::FactorFor(glm::vec2 screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize)
        return scaleFactor;
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f ||
        screenSize.y <= 0.0f) {
        return 1.0f;
    }
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending the logarithms gives a geometric mean: ratios 2 and 0.5 at match 0.5 become 1 and
    // -1, so the factor is 1.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float CanvasScaler::FitFactor(glm::vec2 screenSize, glm::vec2 reference) {
    return std::min(screenSize.x / reference.x, screenSize.y / reference.y);
}

}  // namespace host
