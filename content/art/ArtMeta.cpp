/*
 * Paints a handful of stand-alone pictures, each built in layers from back to front. Crescents are
 * made by painting a circle in the background's colour over a pale one, so those colours must
 * change together. Shapes with a gradient and an outline are added to the path twice, because
 * filling clears it. Card and CardBorder also carry equal 60-pixel borders that enclose their
 * curved corners.
 */
#include "content/art/ArtMeta.h"

#include <cmath>

#include "content/art/ArtKit.h"

namespace {

constexpr double kPi = 3.14159265358979;

host::Picture Sliced(host::Picture picture, int border) {
    picture.border = {border, border, border, border};
    return picture;
}

// Placed by its base: at angle 0 the leaf grows straight up from (cx, cy). Saving and restoring
// also keeps the pen width and colour set here from leaking to the caller.
void Leaf(cairo_t* cr, double cx, double cy, double angle, double r) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    // A heart-shaped leaf pointing away from the centre.
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, -r * 1.1, -r * 0.2, -r * 0.9, -r * 1.3, -r * 0.05, -r * 0.95);
    cairo_curve_to(cr, r * 0.9, -r * 1.3, r * 1.1, -r * 0.2, 0, 0);
    cairo_close_path(cr);
    ArtKit::FillAndOutline(cr, 0x4fae5a, 4);
    cairo_set_line_width(cr, 3);
    ArtKit::Color(cr, 0x2f7a3a, 0.8);
    cairo_move_to(cr, 0, -r * 0.1);
    cairo_line_to(cr, 0, -r * 0.8);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace

host::Picture ArtMeta::StoryBook() {
    return ArtKit::Draw(200, 170, [](cairo_t* cr) {
        // Pages first, then the cover leaning over them.
        ArtKit::RoundedRect(cr, 30, 34, 150, 116, 10);
        ArtKit::FillAndOutline(cr, 0xf6ecd2, 4);
        cairo_set_line_width(cr, 2);
        ArtKit::Color(cr, 0xc9b88e);
        // Lines at y = 126 and 132 mostly vanish under the cover, which ends at 136; the two at
        // 138 and 144 show as page edges.
        for (int line = 0; line < 4; ++line) {
            cairo_move_to(cr, 44, 126 + line * 6);
            cairo_line_to(cr, 172, 126 + line * 6);
        }
        cairo_stroke(cr);
        ArtKit::RoundedRect(cr, 20, 20, 150, 116, 12);
        ArtKit::FillVertical(cr, 20, 136, 0x7a4cc0, 0x4a2a86);
        ArtKit::RoundedRect(cr, 20, 20, 150, 116, 12);
        ArtKit::Color(cr, ArtKit::kInk);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        ArtKit::RoundedRect(cr, 20, 20, 24, 116, 8);
        ArtKit::FillAndOutline(cr, 0x3a1f6a, 3);
        ArtKit::Star(cr, 104, 66, 26, 11, 5, -kPi / 2);
        ArtKit::FillAndOutline(cr, 0xffd860, 3);
        // Two pale circles merge into one shape before the third cuts it; the cut uses the cover
        // gradient's lower colour, since nothing is erased.
        ArtKit::Circle(cr, 136, 104, 10);
        ArtKit::Circle(cr, 142, 100, 9);
        ArtKit::Color(cr, 0xfff3c0);
        cairo_fill(cr);
        ArtKit::Circle(cr, 146, 96, 9);
        ArtKit::Color(cr, 0x4a2a86);
        cairo_fill(cr);
    });
}

host::Picture ArtMeta::Clover() {
    return ArtKit::Draw(180, 200, [](cairo_t* cr) {
        cairo_set_line_width(cr, 8);
        ArtKit::Color(cr, 0x2f7a3a);
        cairo_move_to(cr, 92, 96);
        cairo_curve_to(cr, 100, 140, 84, 170, 100, 192);
        cairo_stroke(cr);
        // Starting at 45 degrees and stepping by 90 sets the leaves on the diagonals; the dot
        // drawn later hides where their bases meet.
        for (int leaf = 0; leaf < 4; ++leaf)
            Leaf(cr, 90, 90, kPi / 4 + leaf * kPi / 2, 46);
        ArtKit::Circle(cr, 90, 90, 8);
        ArtKit::Color(cr, 0x9ae07a);
        cairo_fill(cr);
    });
}

host::Picture ArtMeta::Charm() {
    return ArtKit::Draw(170, 210, [](cairo_t* cr) {
        // A moon pendant on a cord, with a bead and a tassel below.
        cairo_set_line_width(cr, 5);
        ArtKit::Color(cr, 0xc04a4a);
        cairo_move_to(cr, 40, 10);
        cairo_curve_to(cr, 50, 50, 70, 60, 85, 62);
        cairo_curve_to(cr, 100, 60, 120, 50, 130, 10);
        cairo_stroke(cr);
        ArtKit::Circle(cr, 85, 118, 52);
        ArtKit::FillVertical(cr, 66, 170, 0xffe08a, 0xd8a030);
        ArtKit::Circle(cr, 85, 118, 52);
        ArtKit::Color(cr, ArtKit::kInk);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        ArtKit::Circle(cr, 85, 118, 34);
        ArtKit::Color(cr, 0x1b2456);
        cairo_fill(cr);
        ArtKit::Circle(cr, 78, 118, 24);
        ArtKit::Color(cr, 0xfff3c0);
        cairo_fill(cr);
        ArtKit::Circle(cr, 90, 112, 21);
        ArtKit::Color(cr, 0x1b2456);
        cairo_fill(cr);
        // Hides the joint between the cord's lowest point at y = 62 and the disc's top at 66.
        ArtKit::Circle(cr, 85, 64, 9);
        ArtKit::FillAndOutline(cr, 0xe05050, 3);
        ArtKit::Star(cr, 104, 104, 6, 2.5, 4);
        ArtKit::Color(cr, 0xfff3c0);
        cairo_fill(cr);
    });
}

host::Picture ArtMeta::Card() {
    return Sliced(ArtKit::Draw(160, 160,
                               [](cairo_t* cr) {
                                   // The corner curves end 8 + 40 = 48 pixels in, inside the
                                   // border of 60, so the edges run straight through the 40-pixel
                                   // middle.
                                   ArtKit::RoundedRect(cr, 8, 8, 144, 144, 40);
                                   ArtKit::FillVertical(cr, 8, 152, 0x33408a, 0x1a2052, 0.97);
                                   ArtKit::RoundedRect(cr, 8, 8, 144, 144, 40);
                                   ArtKit::Color(cr, 0xf2d27a, 0.95);
                                   cairo_set_line_width(cr, 6);
                                   cairo_stroke(cr);
                                   ArtKit::RoundedRect(cr, 18, 18, 124, 124, 32);
                                   ArtKit::Color(cr, 0xf2d27a, 0.35);
                                   cairo_set_line_width(cr, 2);
                                   cairo_stroke(cr);
                               }),
                  60);
}

host::Picture ArtMeta::CardBorder() {
    return Sliced(ArtKit::Draw(160, 160,
                               [](cairo_t* cr) {
                                   for (int ring = 0; ring < 4; ++ring) {
                                       // Insets of 6, 9, 12 and 15 go with radii 44, 41, 38 and
                                       // 35, so the corners share a centre. Opacity climbs from
                                       // 0.25 to 0.85 as the width drops from 8 to 3.5, putting
                                       // the brightest line innermost.
                                       const double inset = 6 + ring * 3;
                                       ArtKit::RoundedRect(cr, inset, inset, 160 - 2 * inset,
                                                           160 - 2 * inset, 44 - ring * 3);
                                       ArtKit::Color(cr, 0xfff1a0, 0.25 + ring * 0.2);
                                       cairo_set_line_width(cr, 8 - ring * 1.5);
                                       cairo_stroke(cr);
                                   }
                               }),
                  60);
}

host::Picture ArtMeta::Spotlight() {
    return ArtKit::Draw(256, 256, [](cairo_t* cr) {
        // A radius of 126 in a 256-pixel square leaves 2 clear pixels at the edges. The ellipse
        // comes second, so it darkens the glow.
        ArtKit::Glow(cr, 128, 128, 126, 0xbfc8ff, 0.55);
        ArtKit::Ellipse(cr, 128, 214, 86, 18);
        ArtKit::Color(cr, 0x0b1026, 0.45);
        cairo_fill(cr);
    });
}

host::Picture ArtMeta::AdBadge() {
    return ArtKit::Draw(96, 96, [](cairo_t* cr) {
        ArtKit::RoundedRect(cr, 6, 18, 84, 60, 14);
        ArtKit::FillAndOutline(cr, 0xffffff, 4);
        // The triangle spans y = 32 to 64, centred on 48 like the badge.
        cairo_move_to(cr, 38, 32);
        cairo_line_to(cr, 64, 48);
        cairo_line_to(cr, 38, 64);
        cairo_close_path(cr);
        ArtKit::Color(cr, 0xe0505a);
        cairo_fill(cr);
    });
}
