/*
 * Computes which part of a picture its fill amount leaves visible, in fractions of the rectangle
 * with y up. Straight fills give a sub-rectangle, radial ones a fan of points around the centre.
 */
#include "host/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace host {
namespace {

constexpr float kPi = 3.14159265358979f;

// The point where a ray from the centre at `angle` (radians, y up) leaves the unit square.
glm::vec2 EdgePoint(float angle) {
    // Dividing by the longer component stretches the unit vector to the square's edge: at 45° both
    // are 0.707, so the point is (1, 1).
    const glm::vec2 d{std::cos(angle), std::sin(angle)};
    const float reach = std::max(std::abs(d.x), std::abs(d.y));
    return glm::vec2(0.5f) + d * (0.5f / reach);
}

float OriginAngle(int origin) {
    switch (origin) {
        case Image::kRadialRight:
            return 0.0f;
        case Image::kRadialTop:
            return kPi * 0.5f;
        case Image::kRadialLeft:
            return kPi;
        default:
            return -kPi * 0.5f;
    }
}

}  // namespace

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

glm::vec4 Image::FillBounds() const {
    if (type != Type::Filled || fillMethod == FillMethod::Radial360)
        return {0.0f, 0.0f, 1.0f, 1.0f};
    const float f = fillAmount_;
    const bool fromFar = fillOrigin == 1;
    if (fillMethod == FillMethod::Horizontal)
        return fromFar ? glm::vec4(1.0f - f, 0.0f, 1.0f, 1.0f) : glm::vec4(0.0f, 0.0f, f, 1.0f);
    return fromFar ? glm::vec4(0.0f, 1.0f - f, 1.0f, 1.0f) : glm::vec4(0.0f, 0.0f, 1.0f, f);
}

std::vector<glm::vec2> Image::RadialFillPolygon() const {
    std::vector<glm::vec2> fan;
    if (fillAmount_ <= 0.0f)
        return fan;
    const float start = OriginAngle(fillOrigin);
    // Angles grow counterclockwise, so a clockwise fill has a negative sweep.
    const float sweep = fillAmount_ * 2.0f * kPi * (fillClockwise ? -1.0f : 1.0f);
    fan.push_back({0.5f, 0.5f});
    // Corners sit at 45° + k·90°; every corner inside the sweep becomes a point of its own.
    std::vector<float> angles{start};
    for (int k = -8; k <= 8; ++k) {
        const float corner = kPi * 0.25f + static_cast<float>(k) * kPi * 0.5f;
        // The corner's position as a fraction of the sweep; the signed division makes it work in
        // both directions. A clockwise quarter from the top has start 90° and sweep -90°, so the
        // 45° corner gets 0.5 and the edge points are (0.5, 1), (1, 1), (1, 0.5).
        const float t = (corner - start) / sweep;
        if (t > 0.0f && t < 1.0f)
            angles.push_back(corner);
    }
    angles.push_back(start + sweep);
    std::sort(angles.begin(), angles.end(),
              [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
    for (float a : angles)
        fan.push_back(EdgePoint(a));
    return fan;
}

}  // namespace host
