#pragma once
#include <string>
#include <vector>

#include "host/ui/Graphic.h"

namespace host {

// A picture of the library stretched over the element's rectangle: whole, as a nine-slice
// panel (the picture's borders keep their size), or partly shown by a fill amount.
class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top,
    // 3 left.
    enum FillOrigin { kLeft = 0, kRight = 1, kBottom = 0, kTop = 1 };
    enum RadialOrigin { kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3 };

    std::string sprite;  // empty draws a plain rectangle of the colour
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float FillAmount() const { return fillAmount_; }
    // Clamped to [0, 1]; not-a-number counts as 0.
    void SetFillAmount(float amount);

    // The part a horizontal or vertical fill shows: (x0, y0, x1, y1) as fractions of the
    // rectangle, y up. The whole rectangle when not filled.
    glm::vec4 FillBounds() const;
    // The part a radial fill shows, as a fan around the centre: the centre first, then points
    // on the rectangle's edge in fractions of it (y up). Empty when nothing shows.
    std::vector<glm::vec2> RadialFillPolygon() const;

  private:
    float fillAmount_ = 1.0f;
};

}  // namespace host
