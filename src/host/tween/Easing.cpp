/*
 * Turns a linear fraction into an eased one with a closed formula for each curve.
 */
#include "host/tween/Easing.h"

namespace host {

float Ease(Easing easing, float u) {
    switch (easing) {
        case Easing::Linear:
            return u;
        case Easing::InQuad:
            return u * u;
        case Easing::OutQuad:
            return u * (2.0f - u);
        case Easing::InOutQuad:
            // Two half parabolas that meet at 0.5: u = 0.25 gives 0.125 and u = 0.75 gives 0.875.
            return u < 0.5f ? 2.0f * u * u : 1.0f - 2.0f * (1.0f - u) * (1.0f - u);
        case Easing::InCubic:
            return u * u * u;
        case Easing::OutCubic: {
            const float v = 1.0f - u;
            return 1.0f - v * v * v;
        }
        case Easing::InOutCubic: {
            const float v = 1.0f - u;
            return u < 0.5f ? 4.0f * u * u * u : 1.0f - 4.0f * v * v * v;
        }
    }
    // Only a value outside the enumerators gets here; it is treated as linear.
    return u;
}

}  // namespace host
