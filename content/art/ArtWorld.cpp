#include "content/art/ArtWorld.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "content/art/ArtKit.h"

namespace {

constexpr double kPi = 3.14159265358979;

// A fixed scatter of points, so every start draws the same sky.
double Scatter(int i, int salt) {
    const std::uint32_t h =
        static_cast<std::uint32_t>(i * 2654435761u) ^ static_cast<std::uint32_t>(salt * 40503u);
    return static_cast<double>((h ^ (h >> 13)) * 1274126177u % 10000u) / 10000.0;
}

}  // namespace

host::Picture ArtWorld::Sky() {
    return ArtKit::Draw(1080, 1920, [](cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, 1080, 1920);
        ArtKit::FillVertical(cr, 0, 1920, 0x050818, 0x16214a);
        for (int i = 0; i < 160; ++i) {
            const double x = Scatter(i, 1) * 1080, y = Scatter(i, 2) * 1920;
            const double r = 1.0 + Scatter(i, 3) * 2.2;
            ArtKit::Color(cr, 0xe8eeff, 0.35 + Scatter(i, 4) * 0.6);
            ArtKit::Circle(cr, x, y, r);
            cairo_fill(cr);
        }
    });
}

host::Picture ArtWorld::Moon() {
    return ArtKit::Draw(360, 360, [](cairo_t* cr) {
        ArtKit::Glow(cr, 180, 180, 180, 0xdfe6ff, 0.45);
        ArtKit::Circle(cr, 180, 180, 110);
        ArtKit::Color(cr, 0xf4f1de);
        cairo_fill(cr);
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
        ArtKit::Circle(cr, 180, 180, 114);
        ArtKit::Color(cr, 0x020308);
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

host::Picture ArtWorld::RoomBackdrop(int variant) {
    const std::uint32_t wall = variant == 0 ? 0x1b2552 : 0x22204a;
    const std::uint32_t wallLow = variant == 0 ? 0x141b3d : 0x191637;
    const std::uint32_t pattern = variant == 0 ? 0x2a3670 : 0x332d66;
    return ArtKit::Draw(1080, 960, [=](cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, 1080, 960);
        ArtKit::FillVertical(cr, 0, 960, wall, wallLow);
        ArtKit::Color(cr, pattern, 0.8);
        for (int row = 0; row < 8; ++row) {
            for (int col = 0; col < 9; ++col) {
                const double x = col * 120 + (row % 2) * 60 + 30, y = row * 120 + 60;
                if (variant == 0)
                    ArtKit::Star(cr, x, y, 14, 6, 4);
                else
                    ArtKit::Circle(cr, x, y, 8);
            }
        }
        cairo_fill(cr);
        // Skirting and floorboards at the bottom; the tile above starts with the ceiling shade.
        cairo_rectangle(cr, 0, 800, 1080, 24);
        ArtKit::Color(cr, 0x0d1230);
        cairo_fill(cr);
        cairo_rectangle(cr, 0, 824, 1080, 136);
        ArtKit::FillVertical(cr, 824, 960, 0x3b2a2a, 0x231818);
        ArtKit::Color(cr, 0x160f10, 0.8);
        cairo_set_line_width(cr, 3);
        for (int b = 0; b < 10; ++b) {
            const double x = b * 120 + (b % 2) * 40;
            cairo_move_to(cr, x, 824);
            cairo_line_to(cr, x, 960);
        }
        cairo_stroke(cr);
        cairo_rectangle(cr, 0, 0, 1080, 30);
        ArtKit::FillVertical(cr, 0, 30, 0x0d1230, wall, 0.9);
        // A window with the night outside.
        ArtKit::RoundedRect(cr, variant == 0 ? 150 : 700, 250, 230, 300, 110);
        ArtKit::FillVertical(cr, 250, 550, 0x0a1232, 0x2a3a78);
        ArtKit::RoundedRect(cr, variant == 0 ? 150 : 700, 250, 230, 300, 110);
        ArtKit::Color(cr, 0x5a4636);
        cairo_set_line_width(cr, 14);
        cairo_stroke(cr);
    });
}

host::Picture ArtWorld::Door(bool open) {
    return ArtKit::Draw(
        240, 380,
        [open](cairo_t* cr) {
            ArtKit::RoundedRect(cr, 10, 10, 220, 370, 100);
            ArtKit::FillAndOutline(cr, 0x2a1d1a, 6);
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
            const int blades = 5 + variant * 2;
            for (int i = 0; i < blades; ++i) {
                const double x = 20 + i * (100.0 / (blades - 1));
                const double lean = (Scatter(i, variant + 7) - 0.5) * 50;
                const double h = 45 + Scatter(i, variant + 9) * 40;
                cairo_move_to(cr, x - 7, 90);
                cairo_curve_to(cr, x - 4, 90 - h * 0.5, x + lean * 0.5, 90 - h * 0.8, x + lean,
                               90 - h);
                cairo_curve_to(cr, x + lean * 0.4, 90 - h * 0.7, x + 4, 90 - h * 0.4, x + 7, 90);
                cairo_close_path(cr);
            }
            ArtKit::FillVertical(cr, 0, 90, 0x5fae6e, 0x1f5a3a);
        },
        glm::vec2(0.5f, 0.0f));
}

host::Picture ArtWorld::Spike(bool up) {
    return ArtKit::Draw(
        220, 140,
        [up](cairo_t* cr) {
            ArtKit::RoundedRect(cr, 4, 110, 212, 28, 8);
            ArtKit::FillAndOutline(cr, 0x4a4f66, 4);
            const double tip = up ? 10 : 84;
            for (int i = 0; i < 5; ++i) {
                const double x = 26 + i * 42;
                cairo_move_to(cr, x - 18, 112);
                cairo_line_to(cr, x, tip);
                cairo_line_to(cr, x + 18, 112);
                cairo_close_path(cr);
            }
            ArtKit::FillAndOutline(cr, up ? 0xd8dce8 : 0x8e93a6, 3.5);
        },
        glm::vec2(0.5f, 0.0f));
}

host::Picture ArtWorld::Mud() {
    return ArtKit::Draw(
        280, 100,
        [](cairo_t* cr) {
            ArtKit::Ellipse(cr, 140, 60, 132, 34);
            ArtKit::FillVertical(cr, 26, 94, 0x5a3d22, 0x2e1e10);
            ArtKit::Color(cr, 0x7a5634, 0.9);
            for (int i = 0; i < 6; ++i)
                ArtKit::Ellipse(cr, 50 + i * 36, 52 + (i % 2) * 14, 12, 6);
            cairo_fill(cr);
            ArtKit::Color(cr, 0xc8a880, 0.6);
            ArtKit::Circle(cr, 92, 48, 5);
            ArtKit::Circle(cr, 186, 62, 4);
            cairo_fill(cr);
        },
        glm::vec2(0.5f, 0.2f));
}

host::Picture ArtWorld::Cloud(int variant) {
    return ArtKit::Draw(420, 200, [variant](cairo_t* cr) {
        const int puffs = 4 + variant;
        for (int i = 0; i < puffs; ++i) {
            const double x = 80 + i * (260.0 / (puffs - 1));
            const double r = 48 + Scatter(i, variant + 20) * 36;
            ArtKit::Circle(cr, x, 120 - r * 0.4, r);
        }
        ArtKit::RoundedRect(cr, 40, 110, 340, 60, 30);
        ArtKit::FillVertical(cr, 20, 170, 0x6a78a8, 0x2e3868, 0.75);
    });
}
