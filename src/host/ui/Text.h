#pragma once
#include <string>
#include <vector>

#include "host/ui/Graphic.h"
#include "host/ui/RichText.h"

namespace host {

// A text laid out inside the element's rectangle: font size in canvas units, wrapped at the
// rectangle's width when asked, aligned on one of nine points; colour markup when rich.
class Text : public Graphic {
  public:
    enum class Anchor {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    std::string text;
    float fontSize = 48.0f;
    Anchor alignment = Anchor::MiddleCenter;
    bool wrap = true;
    bool bold = false;
    bool richText = true;
    float lineSpacing = 1.0f;
    // A line that does not wrap and is wider than the rectangle ends in "…" where it would
    // overflow, so a long text from outside (a player's name) stays inside its place.
    bool ellipsis = false;
    // The cut falls at the start instead ("…" first), so a line being typed keeps its end in view.
    bool ellipsisKeepsEnd = false;

    // The runs to draw, in the text's own colour (group alpha not applied).
    std::vector<TextRun> Runs() const;
    // -1, 0 or 1: where lines sit across and down the rectangle (left/centre/right,
    // top/middle/bottom).
    int HorizontalAlignment() const { return static_cast<int>(alignment) % 3 - 1; }
    int VerticalAlignment() const { return static_cast<int>(alignment) / 3 - 1; }
};

}  // namespace host
