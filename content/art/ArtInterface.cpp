/*
 * Paints the parts of the interface, each by a method that takes no state and returns a finished
 * picture. Shapes are laid in pixel coordinates inside a function given to ArtKit::Draw. Frames
 * meant to stretch pass through Sliced, which adds the border; icons, hints, rings and the bar's
 * filling are returned as drawn. Hand and RingOf hold the shapes that two pictures share.
 */
#include "content/art/ArtInterface.h"

#include <cmath>

#include "content/art/ArtKit.h"

namespace {

constexpr double kPi = 3.14159265358979;

// The border is in the picture's own pixels and must cover the rounded corners, or they would be
// stretched with the middle. For Panel the corner ends at 6 + 44 = 50, inside the border of 56,
// and 144 - 2 * 56 = 32 pixels remain to stretch.
host::Picture Sliced(host::Picture picture, int border) {
    picture.border = {border, border, border, border};
    return picture;
}

// x is the middle of the pointing finger and its tip lies 60 above y. Called with (100, 120), the
// tip is at (100, 60), which the two hints arrange their marks around.
void Hand(cairo_t* cr, double x, double y) {
    ArtKit::RoundedRect(cr, x - 16, y - 60, 32, 80, 16);
    ArtKit::RoundedRect(cr, x - 30, y - 10, 78, 76, 30);
    ArtKit::FillAndOutline(cr, 0xf6dcc4, 5);
}

}  // namespace

host::Picture ArtInterface::Panel() {
    return Sliced(ArtKit::Draw(144, 144,
                               [](cairo_t* cr) {
                                   ArtKit::RoundedRect(cr, 6, 6, 132, 132, 44);
                                   ArtKit::FillVertical(cr, 6, 138, 0x26306a, 0x161c44, 0.96);
                                   // The outline is laid afresh after the gradient fill. At width
                                   // 6 on an edge 6 pixels in, the stroke reaches from 3 to 9 and
                                   // is not cut off by the picture's side.
                                   ArtKit::RoundedRect(cr, 6, 6, 132, 132, 44);
                                   ArtKit::Color(cr, 0x8a9ae0, 0.9);
                                   cairo_set_line_width(cr, 6);
                                   cairo_stroke(cr);
                               }),
                  56);
}

host::Picture ArtInterface::ButtonFace() {
    return Sliced(ArtKit::Draw(120, 120,
                               [](cairo_t* cr) {
                                   // The dark shape goes down to 116 and the bright face painted
                                   // over it ends at 104, so a 12 pixel lip shows below and the
                                   // button looks raised.
                                   ArtKit::RoundedRect(cr, 4, 10, 112, 106, 40);
                                   ArtKit::Color(cr, 0x8a5a12);
                                   cairo_fill(cr);
                                   ArtKit::RoundedRect(cr, 4, 4, 112, 100, 40);
                                   ArtKit::FillVertical(cr, 4, 104, 0xffd060, 0xf0a030);
                                   ArtKit::RoundedRect(cr, 4, 4, 112, 100, 40);
                                   ArtKit::Color(cr, 0x5a3a08, 0.9);
                                   cairo_set_line_width(cr, 5);
                                   cairo_stroke(cr);
                               }),
                  48);
}

host::Picture ArtInterface::InputBox() {
    return Sliced(ArtKit::Draw(96, 96,
                               [](cairo_t* cr) {
                                   ArtKit::RoundedRect(cr, 4, 4, 88, 88, 24);
                                   ArtKit::Color(cr, 0x0a0f2a, 0.9);
                                   // The path is kept by the fill so that the stroke can follow
                                   // the same edge.
                                   cairo_fill_preserve(cr);
                                   ArtKit::Color(cr, 0xb8c4ff, 0.9);
                                   cairo_set_line_width(cr, 4);
                                   cairo_stroke(cr);
                               }),
                  32);
}

host::Picture ArtInterface::Switch(bool on) {
    return ArtKit::Draw(200, 100, [on](cairo_t* cr) {
        ArtKit::RoundedRect(cr, 6, 10, 188, 80, 40);
        ArtKit::FillAndOutline(cr, on ? 0x4cc46a : 0x4a4f66, 5);
        // The two knob places mirror each other about the middle at 100. With radius 32 the knob
        // covers 18 to 82 or 118 to 182, inside the track from 6 to 194.
        ArtKit::Circle(cr, on ? 150 : 50, 50, 32);
        ArtKit::FillAndOutline(cr, 0xf4f6ff, 4);
    });
}

host::Picture ArtInterface::Pause() {
    return ArtKit::Draw(120, 120, [](cairo_t* cr) {
        ArtKit::Circle(cr, 60, 60, 54);
        ArtKit::FillAndOutline(cr, 0x26306a, 5);
        ArtKit::RoundedRect(cr, 38, 32, 16, 56, 6);
        ArtKit::RoundedRect(cr, 66, 32, 16, 56, 6);
        ArtKit::Color(cr, 0xf4f6ff);
        cairo_fill(cr);
    });
}

host::Picture ArtInterface::Arrow(bool right) {
    return ArtKit::Draw(110, 120, [right](cairo_t* cr) {
        if (!right) {
            // Flips the one arrow to point left: x becomes 110 - x, so the tip moves from 96 to
            // 14. It must be set before the path is laid.
            cairo_translate(cr, 110, 0);
            cairo_scale(cr, -1, 1);
        }
        cairo_move_to(cr, 20, 14);
        cairo_line_to(cr, 96, 60);
        cairo_line_to(cr, 20, 106);
        cairo_close_path(cr);
        ArtKit::FillAndOutline(cr, 0xffd060, 6);
    });
}

host::Picture ArtInterface::HoldHint() {
    return ArtKit::Draw(200, 220, [](cairo_t* cr) {
        for (int ring = 0; ring < 3; ++ring) {
            // The rings grow fainter outwards: radii 26, 44 and 62 with opacities 0.5, 0.36 and
            // 0.22.
            ArtKit::Color(cr, 0xffffff, 0.5 - ring * 0.14);
            cairo_set_line_width(cr, 6);
            ArtKit::Circle(cr, 100, 70, 26 + ring * 18);
            cairo_stroke(cr);
        }
        Hand(cr, 100, 120);
    });
}

host::Picture ArtInterface::TapHint() {
    return ArtKit::Draw(200, 220, [](cairo_t* cr) {
        ArtKit::Color(cr, 0xffffff, 0.7);
        cairo_set_line_width(cr, 6);
        for (int i = 0; i < 5; ++i) {
            // Five rays fan out above the fingertip, 36 degrees apart from -162 to -18. Negative
            // angles point up because y runs down; the middle ray, i = 2, starts at (100, 20).
            const double a = -kPi * 0.9 + i * kPi * 0.2;
            cairo_move_to(cr, 100 + std::cos(a) * 40, 60 + std::sin(a) * 40);
            cairo_line_to(cr, 100 + std::cos(a) * 62, 60 + std::sin(a) * 62);
        }
        cairo_stroke(cr);
        Hand(cr, 100, 120);
    });
}

host::Picture ArtInterface::Exclamation() {
    return ArtKit::Draw(90, 150, [](cairo_t* cr) {
        ArtKit::RoundedRect(cr, 27, 8, 36, 96, 18);
        ArtKit::FillAndOutline(cr, 0xff5a4a, 5);
        ArtKit::Circle(cr, 45, 128, 17);
        ArtKit::FillAndOutline(cr, 0xff5a4a, 5);
    });
}

host::Picture ArtInterface::BarBack() {
    return Sliced(ArtKit::Draw(96, 48,
                               [](cairo_t* cr) {
                                   // The corners end at 2 + 20 = 22, exactly the border, so a
                                   // larger radius needs a larger border. Just 4 pixels of the
                                   // height are left between the borders.
                                   ArtKit::RoundedRect(cr, 2, 2, 92, 44, 20);
                                   ArtKit::Color(cr, 0x0a0f2a, 0.85);
                                   cairo_fill_preserve(cr);
                                   ArtKit::Color(cr, 0xe0e6ff, 0.9);
                                   cairo_set_line_width(cr, 4);
                                   cairo_stroke(cr);
                               }),
                  22);
}

host::Picture ArtInterface::BarFill() {
    return ArtKit::Draw(256, 32, [](cairo_t* cr) {
        // The ends are square and the colour changes from top to bottom alone, so a piece of any
        // width looks the same.
        cairo_rectangle(cr, 0, 0, 256, 32);
        ArtKit::FillVertical(cr, 0, 32, 0xfff08a, 0xf0a030);
    });
}

namespace {
// The stroke lies half on each side of radius 64, so the band runs from 53 to 75 and stays clear
// of the edge at 80. Both rings come from here and cover exactly the same pixels.
host::Picture RingOf(std::uint32_t rgb) {
    return ArtKit::Draw(160, 160, [rgb](cairo_t* cr) {
        cairo_set_line_width(cr, 22);
        ArtKit::Color(cr, rgb);
        ArtKit::Circle(cr, 80, 80, 64);
        cairo_stroke(cr);
    });
}
}  // namespace

host::Picture ArtInterface::Ring() {
    return RingOf(0xfff08a);
}

host::Picture ArtInterface::FearRing() {
    return RingOf(0xffffff);
}
