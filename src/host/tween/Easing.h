#pragma once

namespace host {

// The curves a timed change can follow; OutQuad is the default of every value tween.
enum class Easing { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic };

// The eased fraction for a linear fraction u in [0, 1]; every curve maps 0 to 0 and 1 to 1.
float Ease(Easing easing, float u);

}  // namespace host
