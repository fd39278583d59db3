/*
 * Paints a ranked badge and a close button as layers, from back to front. The badge puts its
 * ribbon down first, so the disc hides the ribbon's lower ends, then outlines the disc and lays a
 * dark centre on it. The disc's circle is added again before outlining because the gradient fill
 * has used up the path.
 */
#include "content/art/ArtLeaderboard.h"

#include <algorithm>

#include "content/art/ArtKit.h"

namespace {

struct Metal {
    std::uint32_t light;
    std::uint32_t dark;
    std::uint32_t ribbon;
};

constexpr Metal kMetals[ArtLeaderboard::kBadgeCount] = {
    {0xffe08a, 0xd79a1c, 0xc8423a},  // gold
    {0xf1f4fa, 0x9aa4b8, 0x3f62c8},  // silver
    {0xf0b27a, 0xa8612c, 0x3c8a52},  // bronze
};

void Ribbon(cairo_t* cr, std::uint32_t rgb) {
    // The mirrored strips cross near x = 60, and their tails show above the disc's top at y = 24.
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, 60 + side * 6, 60);
        cairo_line_to(cr, 60 + side * 34, 4);
        cairo_line_to(cr, 60 + side * 18, 4);
        cairo_line_to(cr, 60 - side * 8, 56);
        cairo_close_path(cr);
        ArtKit::FillAndOutline(cr, rgb, 3);
    }
}

}  // namespace

host::Picture ArtLeaderboard::Badge(int place) {
    // Out-of-range places borrow the nearest badge: 0 gives gold, 7 gives bronze.
    const Metal metal = kMetals[std::clamp(place, 1, kBadgeCount) - 1];
    return ArtKit::Draw(120, 120, [metal](cairo_t* cr) {
        Ribbon(cr, metal.ribbon);
        ArtKit::Circle(cr, 60, 70, 46);
        ArtKit::FillVertical(cr, 24, 116, metal.light, metal.dark);
        ArtKit::Circle(cr, 60, 70, 46);
        ArtKit::Color(cr, ArtKit::kInk, 0.9);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        ArtKit::Circle(cr, 60, 70, 32);
        ArtKit::Color(cr, 0x161c44);
        cairo_fill_preserve(cr);
        ArtKit::Color(cr, metal.dark);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
}

host::Picture ArtLeaderboard::Close() {
    return ArtKit::Draw(110, 110, [](cairo_t* cr) {
        ArtKit::Circle(cr, 55, 55, 48);
        ArtKit::FillAndOutline(cr, 0x26306a, 5);
        // Set after FillAndOutline, which leaves its own width of 5 behind.
        cairo_set_line_width(cr, 12);
        for (double turn : {1.0, -1.0}) {
            cairo_move_to(cr, 55 - 20, 55 - 20 * turn);
            cairo_line_to(cr, 55 + 20, 55 + 20 * turn);
        }
        ArtKit::Color(cr, 0xffd060);
        cairo_stroke(cr);
    });
}
