#include "content/art/ArtWorld.h"

#include <cmath>
#include <cstdint>
#include <tuple>
#include <utility>

#include "content/art/ArtKit.h"

namespace {

constexpr double kPi = 3.14159265358979;

// A fixed scatter of points, so every start draws the same sky.
double Scatter(int i, int salt) {
    // Unsigned arithmetic makes the large products wrap instead of overflowing. The salt separates
    // the number streams, so one index can give an unrelated x, y, size and brightness.
    const std::uint32_t h =
        static_cast<std::uint32_t>(i * 2654435761u) ^ static_cast<std::uint32_t>(salt * 40503u);
    // The remainder is 0 to 9999, so the result lies in [0, 1) in steps of 0.0001. For i = 0 and
    // salt = 1, h is 40503, the shift gives 4, the xor 40499, and the wrapped product ends in
    // 8179, so the result is 0.8179.
    return static_cast<double>((h ^ (h >> 13)) * 1274126177u % 10000u) / 10000.0;
}

// Boards along the way up, their joints staggered, in the cool grey of a floor at night.
void FloorBoards(cairo_t* cr) {
    constexpr int kBoards = 9;
    constexpr double kWidth = 1080.0 / kBoards;
    for (int b = 0; b < kBoards; ++b) {
        const double x = b * kWidth;
        const double shade = Scatter(b, 41) * 0.5;
        cairo_rectangle(cr, x, 0, kWidth, 960);
        ArtKit::Color(cr, shade < 0.25 ? 0x34406e : 0x2e3963);
        cairo_fill(cr);
        ArtKit::Color(cr, 0x46538a, 0.35);
        for (int grain = 0; grain < 3; ++grain) {
            cairo_rectangle(cr, x + 18 + grain * 30 + Scatter(b, grain) * 10, 0, 2, 960);
        }
        cairo_fill(cr);
        // Two joints per board in each tile, at heights that repeat with the tile.
        const double joint = Scatter(b, 43) * 480;
        ArtKit::Color(cr, 0x141a36);
        cairo_rectangle(cr, x, joint, kWidth, 4);
        cairo_rectangle(cr, x, joint + 480, kWidth, 4);
        cairo_fill(cr);
        cairo_rectangle(cr, x, 0, 4, 960);
        cairo_fill(cr);
    }
}

// Large stone tiles in two tones with dark grout.
void FloorTiles(cairo_t* cr) {
    constexpr double kSide = 120.0;
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 9; ++col) {
            cairo_rectangle(cr, col * kSide, row * kSide, kSide, kSide);
            ArtKit::Color(cr, (row + col) % 2 == 0 ? 0x3a3468 : 0x2c2856);
            cairo_fill(cr);
            cairo_rectangle(cr, col * kSide + 10, row * kSide + 10, 40, 4);
            ArtKit::Color(cr, 0x5a5290, 0.4);
            cairo_fill(cr);
        }
    }
    ArtKit::Color(cr, 0x141230);
    for (int i = 0; i <= 9; ++i) {
        cairo_rectangle(cr, i * kSide - 2, 0, 4, 960);
        cairo_rectangle(cr, 0, i * kSide - 2, 1080, 4);
    }
    cairo_fill(cr);
}

// The top of a wall seen from above, stretched along its length, so it changes only across:
// dark at both faces, lit along the ridge, with a pale coping line down the middle. A wall that
// runs along x changes only up and down.
host::Picture WallTop(int width, int height, bool runsAlongX) {
    return ArtKit::Draw(width, height, [=](cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, width, height);
        cairo_pattern_t* across = runsAlongX ? cairo_pattern_create_linear(0, 0, 0, height)
                                             : cairo_pattern_create_linear(0, 0, width, 0);
        cairo_pattern_add_color_stop_rgb(across, 0.0, 0.05, 0.06, 0.13);
        cairo_pattern_add_color_stop_rgb(across, 0.5, 0.20, 0.18, 0.26);
        cairo_pattern_add_color_stop_rgb(across, 1.0, 0.05, 0.06, 0.13);
        cairo_set_source(cr, across);
        cairo_fill(cr);
        cairo_pattern_destroy(across);
        ArtKit::Color(cr, 0x8a7f9e, 0.8);
        if (runsAlongX)
            cairo_rectangle(cr, 0, height / 2 - 2, width, 4);
        else
            cairo_rectangle(cr, width / 2 - 2, 0, 4, height);
        cairo_fill(cr);
    });
}

}  // namespace

// Painted at half the reference density: a smooth gradient and soft stars lose little to it
// once drawn, and the picture that covers every screen costs a quarter of the memory.
host::Picture ArtWorld::Sky() {
    constexpr double kDensity = 0.5;
    // Stars a little larger than at full density: the softer edge of the picture scaled up takes
    // back the light a small star would otherwise lose.
    constexpr double kSoftening = 0.4;
    host::Picture sky = ArtKit::Draw(540, 960, [](cairo_t* cr) {
        cairo_scale(cr, kDensity, kDensity);
        cairo_rectangle(cr, 0, 0, 1080, 1920);
        ArtKit::FillVertical(cr, 0, 1920, 0x050818, 0x16214a);
        for (int i = 0; i < 160; ++i) {
            const double x = Scatter(i, 1) * 1080, y = Scatter(i, 2) * 1920;
            const double r = 1.0 + Scatter(i, 3) * 2.2 + kSoftening;
            ArtKit::Color(cr, 0xe8eeff, 0.35 + Scatter(i, 4) * 0.6);
            ArtKit::Circle(cr, x, y, r);
            cairo_fill(cr);
        }
    });
    sky.pixelsPerUnit *= static_cast<float>(kDensity);
    return sky;
}

host::Picture ArtWorld::Moon() {
    return ArtKit::Draw(360, 360, [](cairo_t* cr) {
        // The glow's radius of 180 just reaches the edges of the 360-pixel picture. It is drawn
        // before the body, which then covers its bright middle.
        ArtKit::Glow(cr, 180, 180, 180, 0xdfe6ff, 0.45);
        ArtKit::Circle(cr, 180, 180, 110);
        ArtKit::Color(cr, 0xf4f1de);
        cairo_fill(cr);
        // The three spots are collected in one path and filled together in a translucent shade, so
        // the body shows through them.
        ArtKit::Color(cr, 0xd9d4bb, 0.8);
        ArtKit::Circle(cr, 140, 150, 18);
        ArtKit::Circle(cr, 205, 220, 24);
        ArtKit::Circle(cr, 150, 235, 10);
        cairo_fill(cr);
    });
}

host::Picture ArtWorld::EclipseDisc() {
    // On the moon's own grid, a little larger than its body so that it covers it whole.
    return ArtKit::Draw(360, 360, [](cairo_t* cr) {
        // The radius is 114 against the moon's 110, a margin of 4 pixels all round. That holds
        // while both pictures are shown with the same centre and scale, so change the two radii
        // together.
        ArtKit::Circle(cr, 180, 180, 114);
        ArtKit::Color(cr, 0x020308);
        // The preserving fill keeps the circle as the current path, which the faint rim below then
        // strokes. A plain cairo_fill would leave nothing to stroke.
        cairo_fill_preserve(cr);
        ArtKit::Color(cr, 0xfff8d8, 0.3);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
}

// Soft on both sides of a fine bright line, like the rim of light the eclipse leaves, so it reads
// as a glow at a glance and as a ring up close.
host::Picture ArtWorld::FearAura() {
    return ArtKit::Draw(256, 256, [](cairo_t* cr) {
        cairo_pattern_t* band = cairo_pattern_create_radial(128, 128, 0, 128, 128, 128);
        const std::pair<double, double> stops[] = {{0.0, 0.0}, {0.5, 0.0},   {0.72, 0.55},
                                                   {0.8, 0.8}, {0.88, 0.45}, {1.0, 0.0}};
        for (const auto& [offset, alpha] : stops)
            cairo_pattern_add_color_stop_rgba(band, offset, 1.0, 1.0, 1.0, alpha);
        cairo_set_source(cr, band);
        ArtKit::Circle(cr, 128, 128, 128);
        cairo_fill(cr);
        cairo_pattern_destroy(band);
        ArtKit::Color(cr, 0xffffff, 0.9);
        cairo_set_line_width(cr, 3);
        ArtKit::Circle(cr, 128, 128, 102);
        cairo_stroke(cr);
    });
}

// The floor seen from above, which the whole room is: the child walks all over it, so every
// trap and coin on its way lies on the floor. Boards (0) or tiles (1), repeating every tile.
host::Picture ArtWorld::RoomBackdrop(int variant) {
    return ArtKit::Draw(1080, 960, [variant](cairo_t* cr) {
        if (variant == 0) {
            FloorBoards(cr);
        } else {
            FloorTiles(cr);
        }
    });
}

host::Picture ArtWorld::WallAlong() {
    return WallTop(48, 64, false);
}

host::Picture ArtWorld::WallAcross() {
    return WallTop(64, 36, true);
}

host::Picture ArtWorld::WallWindow() {
    // A window in an outer wall seen from above: sill, frame and glass with the moon on it.
    return ArtKit::Draw(64, 260, [](cairo_t* cr) {
        ArtKit::RoundedRect(cr, 4, 0, 56, 260, 8);
        ArtKit::Color(cr, 0x5a4636);
        cairo_fill(cr);
        cairo_rectangle(cr, 18, 14, 28, 232);
        ArtKit::FillVertical(cr, 14, 246, 0x9fc0ff, 0x3a5aa8);
        cairo_rectangle(cr, 18, 126, 28, 8);
        ArtKit::Color(cr, 0x5a4636);
        cairo_fill(cr);
        ArtKit::Color(cr, 0xe8f0ff, 0.7);
        cairo_rectangle(cr, 24, 24, 5, 80);
        cairo_fill(cr);
    });
}

host::Picture ArtWorld::Door(bool open) {
    return ArtKit::Draw(
        240, 380,
        [open](cairo_t* cr) {
            // Frame and opening both run to y = 380, the picture's bottom edge, so the door stands
            // on the ground without a gap. Both states share this frame and can be swapped in
            // place.
            ArtKit::RoundedRect(cr, 10, 10, 220, 370, 100);
            ArtKit::FillAndOutline(cr, 0x2a1d1a, 6);
            // An open door is the lit opening plus a glow, and the early return leaves out the
            // planks and the knob.
            if (open) {
                ArtKit::RoundedRect(cr, 26, 26, 188, 354, 90);
                ArtKit::FillVertical(cr, 26, 380, 0xfff0b8, 0xffc870);
                ArtKit::Glow(cr, 120, 230, 120, 0xfff4c0, 0.6);
                return;
            }
            ArtKit::RoundedRect(cr, 26, 26, 188, 354, 90);
            ArtKit::FillVertical(cr, 26, 380, 0x7a5236, 0x5a3a26);
            ArtKit::Color(cr, 0x3a2418, 0.7);
            cairo_set_line_width(cr, 5);
            for (double x : {86.0, 154.0}) {
                cairo_move_to(cr, x, 60);
                cairo_line_to(cr, x, 370);
            }
            cairo_stroke(cr);
            ArtKit::Circle(cr, 186, 220, 12);
            ArtKit::FillAndOutline(cr, 0xe8c060, 3);
        },
        glm::vec2(0.5f, 0.0f));
}

host::Picture ArtWorld::GrassTuft(int variant) {
    return ArtKit::Draw(
        140, 90,
        [variant](cairo_t* cr) {
            // Variant 0 has 5 blades, 1 has 7, 2 has 9. The spacing divides by blades - 1, so at
            // least two blades are needed; with 5 they stand 25 apart, from x = 20 to 120.
            const int blades = 5 + variant * 2;
            for (int i = 0; i < blades; ++i) {
                const double x = 20 + i * (100.0 / (blades - 1));
                // The tip leans up to 25 pixels to either side, and the height runs from 45 to
                // just under 85, which keeps tips inside the 90-pixel picture.
                const double lean = (Scatter(i, variant + 7) - 0.5) * 50;
                const double h = 45 + Scatter(i, variant + 9) * 40;
                cairo_move_to(cr, x - 7, 90);
                cairo_curve_to(cr, x - 4, 90 - h * 0.5, x + lean * 0.5, 90 - h * 0.8, x + lean,
                               90 - h);
                cairo_curve_to(cr, x + lean * 0.4, 90 - h * 0.7, x + 4, 90 - h * 0.4, x + 7, 90);
                cairo_close_path(cr);
            }
            // All blades are in one path, so the gradient runs over the tuft as a whole and not
            // blade by blade.
            ArtKit::FillVertical(cr, 0, 90, 0x5fae6e, 0x1f5a3a);
        },
        glm::vec2(0.5f, 0.0f));
}

// A steel plate set into the floor with a warning rim; lowered, the points glint in their holes,
// raised, they stand tall and bright. The plate fills the picture's lower half, the raised
// points its upper half.
host::Picture ArtWorld::Spike(bool up) {
    return ArtKit::Draw(240, 224, [up](cairo_t* cr) {
        ArtKit::Glow(cr, 120, 168, up ? 130 : 110, 0xff5a2a, up ? 0.55 : 0.3);
        ArtKit::RoundedRect(cr, 8, 120, 224, 96, 22);
        ArtKit::Color(cr, 0xff6a2a);
        cairo_fill(cr);
        for (int i = 0; i < 8; ++i) {
            // Warning stripes on the rim.
            cairo_move_to(cr, 14 + i * 28, 214);
            cairo_line_to(cr, 28 + i * 28, 214);
            cairo_line_to(cr, 44 + i * 28, 122);
            cairo_line_to(cr, 30 + i * 28, 122);
            cairo_close_path(cr);
        }
        ArtKit::Color(cr, 0x1a0e0a, 0.85);
        cairo_fill(cr);
        ArtKit::RoundedRect(cr, 22, 132, 196, 72, 14);
        ArtKit::FillVertical(cr, 132, 204, 0x3c4256, 0x1c2030);
        constexpr int kRows = 2, kColumns = 5;
        for (int row = 0; row < kRows; ++row) {
            for (int col = 0; col < kColumns; ++col) {
                const double x = 48 + col * 36 + row * 18 - 9, base = 158 + row * 28;
                ArtKit::Ellipse(cr, x, base, 11, 5);
                ArtKit::Color(cr, 0x05060c);
                cairo_fill(cr);
                const double tip = up ? base - 118 + row * 12 : base - 14;
                cairo_move_to(cr, x - 10, base);
                cairo_line_to(cr, x, tip);
                cairo_line_to(cr, x + 10, base);
                cairo_close_path(cr);
                ArtKit::FillVertical(cr, tip, base, 0xffffff, up ? 0xa8b4cc : 0x7a8296);
                cairo_move_to(cr, x - 10, base);
                cairo_line_to(cr, x, tip);
                cairo_line_to(cr, x + 10, base);
                cairo_close_path(cr);
                ArtKit::Color(cr, ArtKit::kInk, 0.9);
                cairo_set_line_width(cr, 2.5);
                cairo_stroke(cr);
                if (up) {
                    ArtKit::Color(cr, 0xff3b2a);
                    ArtKit::Circle(cr, x, tip + 4, 3);
                    cairo_fill(cr);
                }
            }
        }
    });
}

// A puddle of mud on the floor, wide enough for the child to stand in: dark, wet and shining,
// with a lighter splashed rim, so that it reads as ground to wade through.
host::Picture ArtWorld::Mud() {
    return ArtKit::Draw(300, 260, [](cairo_t* cr) {
        constexpr int kLobes = 10;
        for (int i = 0; i < kLobes; ++i) {
            const double a = 2.0 * kPi * i / kLobes;
            ArtKit::Ellipse(cr, 150 + std::cos(a) * (104 + Scatter(i, 31) * 8),
                            130 + std::sin(a) * (86 + Scatter(i, 32) * 8), 40, 34);
        }
        ArtKit::Ellipse(cr, 150, 130, 128, 108);
        ArtKit::Color(cr, 0x9a6a3a);
        cairo_fill(cr);
        ArtKit::Ellipse(cr, 150, 132, 124, 104);
        ArtKit::FillVertical(cr, 28, 236, 0x4a3018, 0x24140a);
        ArtKit::Ellipse(cr, 150, 138, 96, 76);
        ArtKit::Color(cr, 0x1a0d05, 0.7);
        cairo_fill(cr);
        // Wet shine and bubbles.
        ArtKit::Color(cr, 0xf2d2a0, 0.55);
        cairo_set_line_width(cr, 7);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, 78, 96);
        cairo_curve_to(cr, 104, 70, 150, 62, 190, 70);
        cairo_stroke(cr);
        for (const auto& [x, y, r] : {std::tuple{210.0, 150.0, 10.0}, std::tuple{104.0, 164.0, 7.0},
                                      std::tuple{166.0, 186.0, 6.0}}) {
            ArtKit::Circle(cr, x, y, r);
            ArtKit::Color(cr, 0x6a4624);
            cairo_fill_preserve(cr);
            ArtKit::Color(cr, 0xf2d2a0, 0.7);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
    });
}

host::Picture ArtWorld::Cloud(int variant) {
    return ArtKit::Draw(420, 200, [variant](cairo_t* cr) {
        const int puffs = 4 + variant;
        for (int i = 0; i < puffs; ++i) {
            // The puffs spread evenly from x = 80 to 340; variant 0 has four, about 87 apart. As
            // with the grass, the division needs at least two.
            const double x = 80 + i * (260.0 / (puffs - 1));
            const double r = 48 + Scatter(i, variant + 20) * 36;
            // Larger puffs are raised further, which keeps the base level: with r near 84 the top
            // is about 2 and the bottom about 170, where the bar below also ends.
            ArtKit::Circle(cr, x, 120 - r * 0.4, r);
        }
        ArtKit::RoundedRect(cr, 40, 110, 340, 60, 30);
        // Puffs and bar are filled as one shape, so their overlaps do not look denser at 0.75
        // opacity.
        ArtKit::FillVertical(cr, 20, 170, 0x6a78a8, 0x2e3868, 0.75);
    });
}
