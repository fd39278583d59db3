/*
 * Paints the menu's pictures and registers them by name. AddTo gives the library a painter for the
 * backdrop, the doorway and the title glow, and one for every entry of kIcons. An icon is a shared
 * round face from Disc with a symbol chosen by Glyph on top, while IconKey supplies the matching
 * part of its name. The symbols use fixed coordinates on a 160 pixel square, and the landscape is
 * scattered by a repeatable formula instead of random numbers.
 */
#include "content/art/ArtMenu.h"

#include <cmath>

#include "content/art/ArtKit.h"
#include "host/render/PictureLibrary.h"

namespace {

constexpr double kPi = 3.14159265358979;
constexpr std::uint32_t kCream = 0xf4efe0;
constexpr std::uint32_t kGold = 0xffd060;
constexpr double kIconSize = 160;
constexpr double kMid = kIconSize / 2;

// A fixed scatter in [0, 1) per index, so the meadow looks the same on every start.
double Scatter(int i, int salt) {
    // Keeps the fraction of a large, quickly changing sine. Subtracting the floor, and not cutting
    // off the decimals, keeps negative values in range too: -2.3 becomes 0.7. A different salt
    // gives a different series for the same index.
    const double v = std::sin(i * 12.9898 + salt * 78.233) * 43758.5453;
    return v - std::floor(v);
}

// Paints the current path and empties it, as cairo_stroke does, so the next shape of a symbol
// starts clean. Fill does the same.
void Stroke(cairo_t* cr, std::uint32_t rgb, double width) {
    ArtKit::Color(cr, rgb);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void Fill(cairo_t* cr, std::uint32_t rgb, double alpha = 1.0) {
    ArtKit::Color(cr, rgb, alpha);
    cairo_fill(cr);
}

// The round face every icon sits on.
void Disc(cairo_t* cr) {
    // A dark copy 4 pixels lower makes the shade. It reaches y 156, so it still fits in the
    // picture; a larger disc or shift would soon be cut.
    ArtKit::Circle(cr, kMid, kMid + 4, 72);
    Fill(cr, 0x070a1c, 0.55);
    ArtKit::Circle(cr, kMid, kMid, 72);
    ArtKit::FillVertical(cr, 8, 152, 0x333f86, 0x171d48);
    ArtKit::Circle(cr, kMid, kMid, 72);
    Stroke(cr, 0x8a9ae0, 5);
}

void PlayGlyph(cairo_t* cr) {
    // The corners average to (80, 80), so the triangle's weight sits in the middle of the disc
    // although its box lies to the right.
    cairo_move_to(cr, 62, 46);
    cairo_line_to(cr, 116, 80);
    cairo_line_to(cr, 62, 114);
    cairo_close_path(cr);
    Fill(cr, kGold);
}

void BookGlyph(cairo_t* cr) {
    // One page is described as distances from the spine at kMid, and side mirrors it to the other
    // half.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, kMid, 58);
        cairo_curve_to(cr, kMid + side * 18, 48, kMid + side * 34, 48, kMid + side * 44, 54);
        cairo_line_to(cr, kMid + side * 44, 108);
        cairo_curve_to(cr, kMid + side * 34, 102, kMid + side * 18, 102, kMid, 112);
        cairo_close_path(cr);
        Fill(cr, kCream);
    }
    ArtKit::Color(cr, 0x5a6ab8);
    cairo_set_line_width(cr, 3);
    for (int side : {-1, 1}) {
        for (int line = 0; line < 3; ++line) {
            const double y = 66 + line * 12;
            cairo_move_to(cr, kMid + side * 10, y);
            cairo_line_to(cr, kMid + side * 34, y - 2);
        }
    }
    cairo_stroke(cr);
}

void MemoriesGlyph(cairo_t* cr) {
    cairo_move_to(cr, kMid, 118);
    // The two curves are mirror images about x 80: 30 pairs with 130 and 40 with 120. Change them
    // in pairs or the heart leans.
    cairo_curve_to(cr, 30, 88, 40, 42, kMid, 62);
    cairo_curve_to(cr, 120, 42, 130, 88, kMid, 118);
    cairo_close_path(cr);
    Fill(cr, 0xf26d7d);
    ArtKit::Star(cr, kMid, 82, 18, 8, 5);
    Fill(cr, 0xfff4c0);
}

void DisguiseGlyph(cairo_t* cr) {
    // A night cap with its bobble, like the child's own.
    cairo_move_to(cr, 38, 100);
    cairo_curve_to(cr, 44, 58, 84, 40, 118, 56);
    cairo_curve_to(cr, 104, 70, 112, 88, 122, 100);
    cairo_close_path(cr);
    Fill(cr, 0x7fa0ff);
    // The brim starts at 96 and is painted over the cap, whose lower edge is at 100, so no gap
    // shows between them.
    ArtKit::RoundedRect(cr, 32, 96, 96, 22, 11);
    Fill(cr, kCream);
    ArtKit::Circle(cr, 122, 56, 11);
    Fill(cr, kCream);
}

void GearGlyph(cairo_t* cr) {
    cairo_new_path(cr);
    // Sixteen arcs of 22.5 degrees alternate between radius 46 and 36, which gives eight teeth.
    // cairo_arc draws a line from the end of the last arc to the start of the next, and those
    // lines are the sides of the teeth.
    for (int i = 0; i < 16; ++i) {
        const double a0 = i * kPi / 8, a1 = (i + 1) * kPi / 8;
        const double r = i % 2 == 0 ? 46 : 36;
        cairo_arc(cr, kMid, kMid, r, a0, a1);
    }
    cairo_close_path(cr);
    ArtKit::Circle(cr, kMid, kMid, 16);
    // With the even-odd rule the hub, which lies inside both outlines, stays empty whichever way
    // they run. The rule is part of the cairo state, so it is set back afterwards for later fills.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Fill(cr, kCream);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void ExitGlyph(cairo_t* cr) {
    ArtKit::RoundedRect(cr, 44, 40, 46, 80, 6);
    Stroke(cr, kCream, 8);
    // The arrow starts inside the door and crosses its right side at 90. Shaft and head are
    // gathered into one path and stroked once.
    cairo_move_to(cr, 70, 80);
    cairo_line_to(cr, 120, 80);
    cairo_move_to(cr, 104, 64);
    cairo_line_to(cr, 120, 80);
    cairo_line_to(cr, 104, 96);
    Stroke(cr, kGold, 9);
}

void MusicGlyph(cairo_t* cr) {
    // Stem, beam and stem are one open line that is stroked, not filled. The right end is 10
    // higher throughout, and so is the right note head.
    cairo_move_to(cr, 66, 106);
    cairo_line_to(cr, 66, 50);
    cairo_line_to(cr, 112, 40);
    cairo_line_to(cr, 112, 96);
    Stroke(cr, kCream, 8);
    ArtKit::Ellipse(cr, 56, 108, 14, 11);
    ArtKit::Ellipse(cr, 102, 98, 14, 11);
    Fill(cr, kCream);
}

void SoundGlyph(cairo_t* cr) {
    cairo_move_to(cr, 40, 66);
    cairo_line_to(cr, 58, 66);
    cairo_line_to(cr, 82, 44);
    cairo_line_to(cr, 82, 116);
    cairo_line_to(cr, 58, 94);
    cairo_line_to(cr, 40, 94);
    cairo_close_path(cr);
    Fill(cr, kCream);
    for (int wave = 0; wave < 2; ++wave) {
        // Each wave needs its own sub-path, otherwise cairo would draw a line from the end of the
        // first to the start of the second. The angles lie evenly about 0, so the waves open to
        // the right.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 84, 80, 18 + wave * 16, -0.8, 0.8);
    }
    Stroke(cr, kGold, 6);
}

void VibrationGlyph(cairo_t* cr) {
    ArtKit::RoundedRect(cr, 60, 38, 40, 84, 8);
    Stroke(cr, kCream, 7);
    for (int side : {-1, 1}) {
        // Both zigzags start 34 from the middle, at 46 and 114, and side turns their teeth
        // outwards.
        const double x = kMid + side * 34;
        cairo_move_to(cr, x, 56);
        cairo_line_to(cr, x + side * 8, 66);
        cairo_line_to(cr, x, 76);
        cairo_line_to(cr, x + side * 8, 86);
        cairo_line_to(cr, x, 96);
        cairo_line_to(cr, x + side * 8, 106);
    }
    Stroke(cr, kGold, 5);
}

void GlobeGlyph(cairo_t* cr) {
    ArtKit::Circle(cr, kMid, kMid, 42);
    Stroke(cr, kCream, 6);
    ArtKit::Ellipse(cr, kMid, kMid, 18, 42);
    cairo_move_to(cr, 40, kMid);
    cairo_line_to(cr, 120, kMid);
    // At 20 above or below the centre a circle of radius 42 is about 37 wide to each side, so
    // lines from 46 to 114 end just inside the rim.
    cairo_move_to(cr, 46, 60);
    cairo_line_to(cr, 114, 60);
    cairo_move_to(cr, 46, 100);
    cairo_line_to(cr, 114, 100);
    Stroke(cr, kCream, 4);
}

void HintGlyph(cairo_t* cr) {
    // A lamp bulb: the one thing that is always a hint.
    cairo_new_sub_path(cr);
    // Runs clockwise over the top and leaves the bottom open. The lines then narrow to the neck at
    // 94 and 66, and closing the path draws the left side.
    cairo_arc(cr, kMid, 70, 30, kPi * 0.8, kPi * 2.2);
    cairo_line_to(cr, 94, 104);
    cairo_line_to(cr, 66, 104);
    cairo_close_path(cr);
    Fill(cr, 0xfff08a);
    ArtKit::RoundedRect(cr, 64, 108, 32, 8, 4);
    ArtKit::RoundedRect(cr, 68, 120, 24, 8, 4);
    Fill(cr, kCream);
}

void SupportGlyph(cairo_t* cr) {
    ArtKit::RoundedRect(cr, 36, 44, 88, 60, 20);
    // The tail is left open on purpose of no extra line: cairo_fill closes each sub-path by
    // itself.
    cairo_move_to(cr, 56, 100);
    cairo_line_to(cr, 50, 122);
    cairo_line_to(cr, 76, 102);
    Fill(cr, kCream);
    for (int dot = 0; dot < 3; ++dot)
        ArtKit::Circle(cr, 60 + dot * 20, 74, 6);
    // This is the colour at the top of the disc, which makes the dots look like holes in the
    // bubble.
    Fill(cr, 0x333f86);
}

void PrivacyGlyph(cairo_t* cr) {
    cairo_move_to(cr, kMid, 36);
    cairo_line_to(cr, 118, 50);
    cairo_curve_to(cr, 118, 90, 102, 112, kMid, 126);
    cairo_curve_to(cr, 58, 112, 42, 90, 42, 50);
    cairo_close_path(cr);
    Fill(cr, kCream);
    cairo_move_to(cr, 62, 80);
    cairo_line_to(cr, 76, 94);
    cairo_line_to(cr, 100, 66);
    Stroke(cr, 0x4cc46a, 8);
}

void TermsGlyph(cairo_t* cr) {
    ArtKit::RoundedRect(cr, 48, 34, 64, 92, 8);
    Fill(cr, kCream);
    ArtKit::Color(cr, 0x5a6ab8);
    cairo_set_line_width(cr, 5);
    for (int line = 0; line < 4; ++line) {
        cairo_move_to(cr, 60, 54 + line * 16);
        // The last line is shorter, like the end of a paragraph.
        cairo_line_to(cr, line == 3 ? 84 : 100, 54 + line * 16);
    }
    cairo_stroke(cr);
}

void BackGlyph(cairo_t* cr) {
    cairo_move_to(cr, 92, 46);
    cairo_line_to(cr, 58, 80);
    cairo_line_to(cr, 92, 114);
    Stroke(cr, kGold, 12);
}

void CheckGlyph(cairo_t* cr) {
    cairo_move_to(cr, 48, 82);
    cairo_line_to(cr, 72, 106);
    cairo_line_to(cr, 114, 56);
    Stroke(cr, 0x4cc46a, 14);
}

// A figure with open arms inside a ring: the usual sign for the settings that help players.
void AccessGlyph(cairo_t* cr) {
    ArtKit::Circle(cr, kMid, kMid, 46);
    Stroke(cr, kCream, 6);
    ArtKit::Circle(cr, kMid, 50, 9);
    Fill(cr, kCream);
    cairo_move_to(cr, 50, 68);
    cairo_line_to(cr, 110, 68);
    cairo_move_to(cr, kMid, 66);
    cairo_line_to(cr, kMid, 94);
    cairo_line_to(cr, 66, 118);
    // Goes back to the hip at (80, 94) so the second leg starts there and not at the first foot.
    cairo_move_to(cr, kMid, 94);
    cairo_line_to(cr, 94, 118);
    Stroke(cr, kCream, 7);
}

void Glyph(cairo_t* cr, ArtMenu::Icon icon) {
    using Icon = ArtMenu::Icon;
    // There is no default: an icon without a case would show the bare disc.
    switch (icon) {
        case Icon::Play:
            return PlayGlyph(cr);
        case Icon::Tutorial:
            return BookGlyph(cr);
        case Icon::Memories:
            return MemoriesGlyph(cr);
        case Icon::Disguise:
            return DisguiseGlyph(cr);
        case Icon::Settings:
            return GearGlyph(cr);
        case Icon::Exit:
            return ExitGlyph(cr);
        case Icon::Music:
            return MusicGlyph(cr);
        case Icon::Sound:
            return SoundGlyph(cr);
        case Icon::Vibration:
            return VibrationGlyph(cr);
        case Icon::Language:
            return GlobeGlyph(cr);
        case Icon::Hint:
            return HintGlyph(cr);
        case Icon::Support:
            return SupportGlyph(cr);
        case Icon::Privacy:
            return PrivacyGlyph(cr);
        case Icon::Terms:
            return TermsGlyph(cr);
        case Icon::Back:
            return BackGlyph(cr);
        case Icon::Check:
            return CheckGlyph(cr);
        case Icon::Access:
            return AccessGlyph(cr);
    }
}

const char* IconKey(ArtMenu::Icon icon) {
    // Indexed by the enum's value, so the names must stand in the order of the enumerators,
    // without gaps. An icon added to the enum needs its name at the same place, or the lookup
    // gives a wrong name or reads past the end.
    static const char* names[] = {"play",  "tutorial", "memories", "disguise",  "settings",
                                  "exit",  "music",    "sound",    "vibration", "language",
                                  "hint",  "support",  "privacy",  "terms",     "back",
                                  "check", "access"};
    return names[static_cast<int>(icon)];
}

// The far hills, then the meadow, whose top edge rolls a little.
void Hills(cairo_t* cr, double width, double top) {
    cairo_move_to(cr, 0, top + 120);
    // Thirteen points make the ridge, 90 pixels apart at width 1080. The sine and the scatter
    // together keep it between 26 and 124 below top.
    for (int i = 0; i <= 12; ++i) {
        const double x = width * i / 12.0;
        cairo_line_to(cr, x, top + 60 + std::sin(i * 1.3) * 34 + Scatter(i, 5) * 30);
    }
    // The hills go down to 300, well behind the meadow, whose upper edge stays between 190 and
    // 250. That overlap keeps the sky from showing through between them.
    cairo_line_to(cr, width, top + 300);
    cairo_line_to(cr, 0, top + 300);
    cairo_close_path(cr);
    ArtKit::FillVertical(cr, top, top + 300, 0x1a2456, 0x111838);
    cairo_move_to(cr, 0, top + 240);
    cairo_curve_to(cr, width * 0.3, top + 190, width * 0.7, top + 200, width, top + 250);
    cairo_line_to(cr, width, top + 760);
    cairo_line_to(cr, 0, top + 760);
    cairo_close_path(cr);
    ArtKit::FillVertical(cr, top + 190, top + 760, 0x121c3c, 0x070b1a);
}

void GrassBlades(cairo_t* cr, double width, double top) {
    for (int i = 0; i < 90; ++i) {
        // Each property has its own salt, so place, height and lean do not follow one another.
        // Roots fall between 250 and 730 below top, heights are 14 to 40 and tips lean up to 8
        // either way.
        const double x = Scatter(i, 11) * width;
        const double y = top + 250 + Scatter(i, 12) * 480;
        const double h = 14 + Scatter(i, 13) * 26;
        const double lean = (Scatter(i, 14) - 0.5) * 16;
        cairo_move_to(cr, x - 4, y);
        cairo_curve_to(cr, x - 2, y - h * 0.4, x + lean * 0.6, y - h * 0.8, x + lean, y - h);
        cairo_curve_to(cr, x + lean * 0.5, y - h * 0.7, x + 2, y - h * 0.4, x + 4, y);
        cairo_close_path(cr);
    }
    // All blades are filled as one path, so places where they cross do not become darker at this
    // opacity.
    Fill(cr, 0x1f3a3a, 0.8);
}

}  // namespace

void ArtMenu::AddTo(host::PictureLibrary& library) {
    library.Add("menu_backdrop", Backdrop);
    library.Add("menu_doorway", Doorway);
    library.Add("menu_title_glow", TitleGlow);
    // The painter holds its own copy of icon, so it does not depend on the loop variable still
    // being there when it runs.
    for (Icon icon : kIcons)
        library.Add(IconName(icon), [icon] { return IconPicture(icon); });
}

std::string ArtMenu::IconName(Icon icon) {
    return std::string("menu_icon_") + IconKey(icon);
}

host::Picture ArtMenu::IconPicture(Icon icon) {
    return ArtKit::Draw(static_cast<int>(kIconSize), static_cast<int>(kIconSize),
                        [icon](cairo_t* cr) {
                            Disc(cr);
                            Glyph(cr, icon);
                        });
}

host::Picture ArtMenu::Backdrop() {
    // Being constexpr, these can be read inside the painter without a capture. Hills paints down
    // to 760 when top is 0, which is exactly this height.
    constexpr double kWidth = 1080, kHeight = 760;
    return ArtKit::Draw(static_cast<int>(kWidth), static_cast<int>(kHeight), [](cairo_t* cr) {
        Hills(cr, kWidth, 0);
        GrassBlades(cr, kWidth, 0);
    });
}

// 520 × 800: the opening spans x 124–396 and y 134–700 (arched at the top), the middle of the
// picture (260, 400) is deep inside the light.
host::Picture ArtMenu::Doorway() {
    return ArtKit::Draw(520, 800, [](cairo_t* cr) {
        ArtKit::Glow(cr, 260, 420, 260, 0xffd98a, 0.45);
        // The light it throws on the grass.
        cairo_save(cr);
        // Moves the origin before squashing, so the glow flattens about its own centre: a radius
        // of 250 becomes 75 in height, from y 637 to 787. The restore brings back normal
        // proportions for the frame.
        cairo_translate(cr, 260, 712);
        cairo_scale(cr, 1.0, 0.3);
        ArtKit::Glow(cr, 0, 0, 250, 0xffd98a, 0.7);
        cairo_restore(cr);
        // The frame, then the light inside it.
        auto arch = [cr](double x0, double x1, double top, double bottom) {
            // The radius is half the width, so the half circle meets both sides without a step.
            // For the opening, r is 136 and the straight sides begin at 134 + 136 = 270.
            const double r = (x1 - x0) / 2;
            cairo_new_sub_path(cr);
            cairo_arc(cr, x0 + r, top + r, r, kPi, 2 * kPi);
            cairo_line_to(cr, x1, bottom);
            cairo_line_to(cr, x0, bottom);
            cairo_close_path(cr);
        };
        // The frame is painted solid and the lit opening over it, which leaves 28 pixels of frame
        // at the sides and top and 12 at the bottom.
        arch(96, 424, 106, 712);
        ArtKit::FillAndOutline(cr, 0x2a1d2c, 6);
        arch(124, 396, 134, 700);
        ArtKit::FillVertical(cr, 134, 700, 0xfff6d2, 0xffc864);
        ArtKit::Glow(cr, 270, 430, 170, 0xffffff, 0.55);
        // The door itself stands ajar on its left hinge.
        cairo_move_to(cr, 124, 200);
        // The free edge at x 70 is taller than the hinge edge at 124, 160 to 742 against 200 to
        // 700, so the door seems to swing towards the viewer.
        cairo_line_to(cr, 70, 160);
        cairo_line_to(cr, 70, 742);
        cairo_line_to(cr, 124, 700);
        cairo_close_path(cr);
        ArtKit::FillVertical(cr, 160, 742, 0x5a3a30, 0x3a2420);
        cairo_move_to(cr, 124, 200);
        cairo_line_to(cr, 70, 160);
        cairo_line_to(cr, 70, 742);
        cairo_line_to(cr, 124, 700);
        cairo_close_path(cr);
        Stroke(cr, ArtKit::kInk, 5);
        ArtKit::Circle(cr, 84, 460, 8);
        ArtKit::FillAndOutline(cr, 0xe8c060, 3);
        // The threshold.
        ArtKit::RoundedRect(cr, 110, 694, 300, 16, 6);
        // Drawn last, it covers the foot of the opening and the door's lower hinge corner, both at
        // y 700.
        ArtKit::FillAndOutline(cr, 0x3a2a34, 4);
    });
}

host::Picture ArtMenu::TitleGlow() {
    return ArtKit::Draw(900, 320, [](cairo_t* cr) {
        cairo_save(cr);
        // Squashes a circle of radius 450 into an ellipse that just fills the picture, its centre
        // moving from 450 to 160. The glow fades out at its radius, so no hard edge shows at the
        // border.
        cairo_scale(cr, 1.0, 320.0 / 900.0);
        ArtKit::Glow(cr, 450, 450, 450, 0xb8c4ff, 0.35);
        cairo_restore(cr);
    });
}
