/*
 * Draws the props, pickups and weather particles with cairo, one function per picture and with no
 * shared state. Each function hands ArtKit::Draw a size and a painting lambda; the lamp, bear,
 * flower and jar also pass a point near the bottom edge, while the rest leave that argument out.
 * Later shapes cover earlier ones, so the order of the calls inside a lambda is part of the
 * drawing. Coordinates are pixels with y growing downwards.
 */
#include "content/art/ArtItems.h"

#include <cmath>

#include "content/art/ArtKit.h"

namespace {
constexpr double kPi = 3.14159265358979;
}

// Both states share the same size, body and anchor, so swapping one picture for the other does not
// shift the lamp. Lit adds the glow and the flame and makes the glass less transparent.
host::Picture ArtItems::OilLamp(bool lit) {
    return ArtKit::Draw(
        160, 220,
        [lit](cairo_t* cr) {
            if (lit)
                ArtKit::Glow(cr, 80, 90, 80, 0xffd27a, 0.8);
            cairo_set_line_width(cr, 5);
            ArtKit::Color(cr, 0x3a2a1a);
            // From pi to 2 pi is the upper half circle: the handle rises from (54, 52) over (80,
            // 26) and comes down at (106, 52).
            cairo_arc(cr, 80, 52, 26, kPi, 2 * kPi);
            cairo_stroke(cr);
            ArtKit::RoundedRect(cr, 50, 60, 60, 80, 26);
            ArtKit::Color(cr, 0xfff3d0, lit ? 0.55 : 0.25);
            // The glass path is kept so that the ink stroke below can follow it.
            cairo_fill_preserve(cr);
            ArtKit::Color(cr, ArtKit::kInk);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            if (lit) {
                // Two curves whose control points mirror each other about x = 80, such as 96 and
                // 64, so the flame is symmetrical and closes at its tip.
                cairo_move_to(cr, 80, 80);
                cairo_curve_to(cr, 96, 100, 92, 124, 80, 126);
                cairo_curve_to(cr, 68, 124, 64, 100, 80, 80);
                ArtKit::Color(cr, 0xffb43a);
                cairo_fill(cr);
            }
            // Starts at 138, just above the glass's lower edge at 140, and is painted after it, so
            // the join is hidden.
            ArtKit::RoundedRect(cr, 34, 138, 92, 52, 22);
            ArtKit::FillAndOutline(cr, 0xb8862e, 4);
            ArtKit::RoundedRect(cr, 44, 186, 72, 16, 6);
            ArtKit::FillAndOutline(cr, 0x6a4a1a, 4);
        },
        glm::vec2(0.5f, 0.05f));
}

host::Picture ArtItems::TeddyBear() {
    return ArtKit::Draw(
        170, 200,
        [](cairo_t* cr) {
            const std::uint32_t fur = 0xb07a4a, light = 0xe6c49a;
            // The ears come first so that the head, painted later, covers their lower parts and
            // leaves them looking attached.
            ArtKit::Circle(cr, 45, 40, 22);
            ArtKit::Circle(cr, 125, 40, 22);
            ArtKit::FillAndOutline(cr, fur);
            ArtKit::Ellipse(cr, 85, 140, 52, 52);
            ArtKit::FillAndOutline(cr, fur);
            ArtKit::Ellipse(cr, 85, 146, 28, 30);
            ArtKit::Color(cr, light);
            cairo_fill(cr);
            // The head reaches down to 114 and the body starts at 88. Painting the head second
            // hides the top of the body and its outline.
            ArtKit::Circle(cr, 85, 70, 44);
            ArtKit::FillAndOutline(cr, fur);
            ArtKit::Ellipse(cr, 85, 84, 20, 15);
            ArtKit::Color(cr, light);
            cairo_fill(cr);
            ArtKit::Color(cr, ArtKit::kInk);
            // Eyes and nose are gathered into one path and filled together in ink.
            ArtKit::Circle(cr, 68, 62, 6);
            ArtKit::Circle(cr, 102, 62, 6);
            ArtKit::Ellipse(cr, 85, 78, 8, 5);
            cairo_fill(cr);
            // Feet go on last, in front of the body. They end at 182 + 17 = 199, one pixel short
            // of the picture's height, so there is no room to move them down.
            ArtKit::Circle(cr, 42, 182, 17);
            ArtKit::Circle(cr, 128, 182, 17);
            ArtKit::FillAndOutline(cr, fur);
        },
        glm::vec2(0.5f, 0.05f));
}

host::Picture ArtItems::Flower() {
    return ArtKit::Draw(
        140, 220,
        [](cairo_t* cr) {
            cairo_set_line_width(cr, 7);
            ArtKit::Color(cr, 0x3f8a4a);
            cairo_move_to(cr, 70, 215);
            cairo_curve_to(cr, 60, 160, 82, 120, 70, 80);
            cairo_stroke(cr);
            ArtKit::Ellipse(cr, 95, 160, 26, 11);
            ArtKit::Color(cr, 0x56a862);
            cairo_fill(cr);
            // Twelve petals, 30 degrees apart on a circle of radius 30. Neighbours are about 15.5
            // apart and 24 wide, so they overlap; filling them as one path keeps the slightly
            // transparent colour even where they do.
            for (int i = 0; i < 12; ++i) {
                const double a = i * kPi / 6;
                ArtKit::Ellipse(cr, 70 + std::cos(a) * 30, 70 + std::sin(a) * 30, 12, 12);
            }
            ArtKit::Color(cr, 0xf4f4ff, 0.95);
            cairo_fill(cr);
            // The petals' inner edges lie 30 - 12 = 18 from the middle, which is this disc's
            // radius, so it closes the hole between them.
            ArtKit::Circle(cr, 70, 70, 18);
            ArtKit::FillAndOutline(cr, 0xf2c53d, 3);
        },
        glm::vec2(0.5f, 0.02f));
}

host::Picture ArtItems::JarOfStars() {
    return ArtKit::Draw(
        150, 200,
        [](cairo_t* cr) {
            ArtKit::Glow(cr, 75, 120, 75, 0xfff09a, 0.5);
            ArtKit::RoundedRect(cr, 20, 50, 110, 140, 34);
            ArtKit::Color(cr, 0xbfe0ff, 0.35);
            cairo_fill_preserve(cr);
            ArtKit::Color(cr, 0xe0f0ff, 0.9);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
            // One row per star: centre x, centre y and outer radius. The inner radius is 0.45 of
            // the outer, so 14 gives 6.3.
            const double stars[][3] = {
                {50, 150, 14}, {95, 160, 12}, {72, 120, 16}, {100, 110, 10}, {48, 100, 9}};
            for (const auto& s : stars) {
                ArtKit::Star(cr, s[0], s[1], s[2], s[2] * 0.45, 5);
                ArtKit::Color(cr, 0xffe36a);
                cairo_fill(cr);
            }
            // The lid spans 22 to 54 and the glass starts at 50, so the lid has to be painted
            // after the jar to cover its upper rim.
            ArtKit::RoundedRect(cr, 30, 22, 90, 32, 10);
            ArtKit::FillAndOutline(cr, 0x9a6a3a, 4);
        },
        glm::vec2(0.5f, 0.05f));
}

host::Picture ArtItems::StarCoin() {
    return ArtKit::Draw(110, 110, [](cairo_t* cr) {
        ArtKit::Circle(cr, 55, 55, 48);
        ArtKit::FillAndOutline(cr, 0xf2b632, 5);
        // A lighter disc 12 pixels smaller in radius, which leaves the darker gold showing as a
        // rim.
        ArtKit::Circle(cr, 55, 55, 36);
        ArtKit::Color(cr, 0xffd868);
        cairo_fill(cr);
        ArtKit::Star(cr, 55, 57, 26, 11, 5);
        ArtKit::Color(cr, 0xfff6c8);
        cairo_fill(cr);
    });
}

host::Picture ArtItems::ShieldBubble() {
    return ArtKit::Draw(300, 300, [](cairo_t* cr) {
        // The gradient runs from radius 60 to 145. Inside 60 cairo extends the first stop, so the
        // middle stays nearly clear at 0.05. The stop at 0.85 falls at 60 + 0.85 * 85, about 132,
        // and from there opacity climbs quickly from 0.3 to 0.7 to form the bubble's skin.
        cairo_pattern_t* p = cairo_pattern_create_radial(150, 150, 60, 150, 150, 145);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.6, 0.85, 1.0, 0.05);
        cairo_pattern_add_color_stop_rgba(p, 0.85, 0.6, 0.85, 1.0, 0.3);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.8, 0.95, 1.0, 0.7);
        cairo_set_source(cr, p);
        ArtKit::Circle(cr, 150, 150, 145);
        cairo_fill(cr);
        // The context took its own reference in cairo_set_source. This gives back the one from the
        // create call, which would otherwise leak.
        cairo_pattern_destroy(p);
        ArtKit::Ellipse(cr, 100, 90, 34, 18);
        ArtKit::Color(cr, 0xffffff, 0.55);
        cairo_fill(cr);
    });
}

host::Picture ArtItems::BonusFlyer() {
    return ArtKit::Draw(240, 160, [](cairo_t* cr) {
        ArtKit::Glow(cr, 60, 90, 60, 0xfff0a0, 0.5);
        cairo_move_to(cr, 20, 90);
        cairo_line_to(cr, 225, 30);
        cairo_line_to(cr, 110, 140);
        cairo_close_path(cr);
        ArtKit::FillAndOutline(cr, 0xf4f6ff, 4);
        // Shares the nose (225, 30) and the corner (110, 140) with the larger triangle and lies
        // over part of it in a darker tone, which reads as a fold. Move the shared points in both
        // triangles together.
        cairo_move_to(cr, 225, 30);
        cairo_line_to(cr, 95, 100);
        cairo_line_to(cr, 110, 140);
        cairo_close_path(cr);
        ArtKit::FillAndOutline(cr, 0xc8d0f0, 4);
        ArtKit::Star(cr, 40, 120, 14, 6, 5);
        ArtKit::Color(cr, 0xffe36a);
        cairo_fill(cr);
    });
}

host::Picture ArtItems::ParticleDot() {
    // The glow's radius equals half the picture, so it just reaches the edges.
    return ArtKit::Draw(32, 32, [](cairo_t* cr) { ArtKit::Glow(cr, 16, 16, 16, 0xffffff, 1.0); });
}

host::Picture ArtItems::ParticleStar() {
    return ArtKit::Draw(48, 48, [](cairo_t* cr) {
        ArtKit::Glow(cr, 24, 24, 24, 0xfff2a0, 0.6);
        ArtKit::Star(cr, 24, 25, 18, 7, 5);
        ArtKit::Color(cr, 0xffe36a);
        cairo_fill(cr);
    });
}

host::Picture ArtItems::ParticleRain() {
    return ArtKit::Draw(12, 48, [](cairo_t* cr) {
        ArtKit::RoundedRect(cr, 3, 0, 6, 48, 3);
        ArtKit::FillVertical(cr, 0, 48, 0xa8c8ff, 0xd8e8ff, 0.8);
    });
}

host::Picture ArtItems::ParticleSnow() {
    return ArtKit::Draw(32, 32, [](cairo_t* cr) {
        ArtKit::Color(cr, 0xffffff, 0.9);
        cairo_set_line_width(cr, 3);
        // Three lines through the centre, 60 degrees apart, make six arms. An arm is 13 long in a
        // half width of 16, which leaves room for the stroke.
        for (int i = 0; i < 3; ++i) {
            const double a = i * kPi / 3;
            cairo_move_to(cr, 16 - std::cos(a) * 13, 16 - std::sin(a) * 13);
            cairo_line_to(cr, 16 + std::cos(a) * 13, 16 + std::sin(a) * 13);
        }
        cairo_stroke(cr);
    });
}

host::Picture ArtItems::ParticleLeaf() {
    return ArtKit::Draw(40, 28, [](cairo_t* cr) {
        cairo_move_to(cr, 2, 14);
        // The two curves run from tip to tip and back, mirrored about y = 14. A curve goes three
        // quarters of the way to its control points, so the leaf spans 3.5 to 24.5 and not the
        // full 28.
        cairo_curve_to(cr, 12, 0, 30, 0, 38, 14);
        cairo_curve_to(cr, 30, 28, 12, 28, 2, 14);
        ArtKit::Color(cr, 0xc07a30, 0.95);
        cairo_fill(cr);
    });
}

host::Picture ArtItems::ParticleSeed() {
    return ArtKit::Draw(40, 48, [](cairo_t* cr) {
        ArtKit::Color(cr, 0xffffff, 0.85);
        cairo_set_line_width(cr, 1.6);
        // Nine hairs in steps of 22.5 degrees across the upper half: the first points left, the
        // fifth straight up and the ninth right. They start from the top of the stalk at (20, 22),
        // while their ends lie on a circle around (20, 20).
        for (int i = 0; i < 9; ++i) {
            const double a = kPi + i * kPi / 8;
            cairo_move_to(cr, 20, 22);
            cairo_line_to(cr, 20 + std::cos(a) * 17, 20 + std::sin(a) * 17);
        }
        cairo_stroke(cr);
        cairo_move_to(cr, 20, 22);
        cairo_line_to(cr, 20, 44);
        cairo_stroke(cr);
        // Centred on the lower end of the stalk and painted after it, so it hides that end. It
        // reaches 44 + 4 = 48, the bottom edge of the picture.
        ArtKit::Ellipse(cr, 20, 44, 2.5, 4);
        ArtKit::Color(cr, 0x8a7a5a);
        cairo_fill(cr);
    });
}
