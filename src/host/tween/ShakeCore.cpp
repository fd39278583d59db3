/*
 * Shakes a local position by interpolating between offsets drawn once in Begin(). Seek() only
 * reads them, so later loops and restarts repeat the same shake around the same rest position.
 */
#include "host/tween/ShakeCore.h"

#include <algorithm>
#include <cmath>

namespace host {

ShakeCore::ShakeCore(Transform& transform, ShakeSettings settings, Random& random)
    : transform_(transform), settings_(settings), random_(random) {}

void ShakeCore::Begin() {
    rest_ = transform_.localPosition;
    // Ten swings per second over 0.5 s make 5. At least two are needed for one offset to lie
    // between the zero ends.
    const int swings =
        std::max(2, static_cast<int>(std::lround(settings_.vibrato * durationSeconds)));
    offsets_.assign(static_cast<std::size_t>(swings) + 1, glm::vec3(0.0f));
    float degrees = random_.Range(0.0f, 360.0f);
    for (int k = 1; k < swings; ++k) {
        if (k > 1) {
            degrees +=
                180.0f + random_.Range(-settings_.randomnessDegrees, settings_.randomnessDegrees);
        }
        // With 5 swings the fade factors are 0.8, 0.6, 0.4 and 0.2.
        const float fade = settings_.fadeOut ? 1.0f - static_cast<float>(k) / swings : 1.0f;
        const float radians = glm::radians(degrees);
        offsets_[static_cast<std::size_t>(k)] =
            glm::vec3(std::cos(radians), std::sin(radians), 0.0f) * (settings_.strength * fade);
    }
}

void ShakeCore::Seek(double legSeconds, bool forward) {
    double u = durationSeconds > 0 ? std::clamp(legSeconds / durationSeconds, 0.0, 1.0) : 1.0;
    if (!forward)
        u = 1.0 - u;
    if (u <= 0.0 || u >= 1.0) {
        transform_.localPosition = rest_;  // ends exactly where it stood, snapped or not
        return;
    }
    const double swings = static_cast<double>(offsets_.size() - 1);
    const double x = u * swings;
    // The cap keeps i + 1 inside the array should x round up to the last index. For 5 swings, u =
    // 0.5 gives x = 2.5, halfway between offsets 2 and 3.
    const auto i = std::min(static_cast<std::size_t>(x), offsets_.size() - 2);
    const float f = static_cast<float>(x - static_cast<double>(i));
    Place(glm::mix(offsets_[i], offsets_[i + 1], f));
}

void ShakeCore::Place(const glm::vec3& offset) {
    glm::vec3 p = rest_ + offset;
    if (settings_.snapping)
        p = glm::round(p);
    transform_.localPosition = p;
}

void ShakeCore::ApplyStart() {
    // Before the start `rest_` is still zero, and applying it would move the object to its local
    // origin.
    if (HasStarted())
        transform_.localPosition = rest_;
}

}  // namespace host
