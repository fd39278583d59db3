/*
 * Paints the walking and standing child, and its shadow double, with cairo. The four public
 * painters ask LookOf for a skin's colours and headwear, then hand them to Figure, which builds
 * the picture from back to front: ground shade, legs, body, arms, head, hair, face, headwear.
 * Limb, Face and Headwear draw straight into Figure's cairo context, in whatever transform it has
 * set. One flag in the look turns the inked, coloured child into a flat silhouette with glowing
 * eyes.
 */
#include "content/art/ArtCharacters.h"

#include <cmath>

#include "content/art/ArtKit.h"

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 220;
constexpr double kPi = 3.14159265358979;
// The figure is drawn a little under full size about its feet, so the tallest headwear (the
// pointed hat, the crown, the antenna) stays inside the picture.
constexpr double kFigureScale = 0.86;
constexpr double kFeetY = 206.0;

// None is first, so a zero-filled Look wears nothing on its head.
enum class Hat { None, Nightcap, BearEars, Bow, Crown, FrogEyes, PointedHat, Antenna, Scarf };

}  // namespace

// The fields are defined here and not in the header, so their order can change freely as long as
// the rows of kLooks, which fill them by position, change with it.
struct ArtCharacters::Look {
    std::uint32_t pyjama;
    std::uint32_t trim;
    std::uint32_t hair;
    std::uint32_t skin;
    std::uint32_t hat;
    Hat hatKind;
    bool shadow;
};

ArtCharacters::Look ArtCharacters::LookOf(int skin, bool shadow) {
    // One row per skin. A row too many does not compile; a row too few leaves a zero-filled look,
    // which is black without headwear.
    static const Look kLooks[kSkinCount] = {
        {0x5b7fd6, 0xdfe8ff, 0x4a2f1f, 0xf3cfb0, 0x5b7fd6, Hat::Nightcap, false},
        {0xc9463d, 0xffd7a8, 0x2b1a12, 0xe9b894, 0xf2c94c, Hat::Scarf, false},
        {0x8a5a3b, 0xf1d9b5, 0x3a2515, 0xf6d3b8, 0x8a5a3b, Hat::BearEars, false},
        {0xd77fb4, 0xfff0f7, 0xe0b24a, 0xf8dcc4, 0xff5f9e, Hat::Bow, false},
        {0x3f9a7a, 0xe7fff4, 0x1d1d1d, 0xc98e6b, 0xf2c53d, Hat::Crown, false},
        {0x6cbf4a, 0xf4ffe0, 0x4a3320, 0xf1c7a4, 0x6cbf4a, Hat::FrogEyes, false},
        {0x5a3d8a, 0xe8dcff, 0xb8b8c8, 0xf3d2bb, 0x2e2150, Hat::PointedHat, false},
        {0xe0a030, 0xfff4d8, 0x7a4a22, 0xd9a27c, 0x9aa4b8, Hat::Antenna, false},
    };
    // The second modulo brings negative numbers into range, as C++ keeps the sign of the
    // remainder: skin 9 gives row 1, and skin -1 gives -1 + 8 = 7. FrameName does not wrap, so
    // skins 1 and 9 look alike under different names.
    Look look = kLooks[((skin % kSkinCount) + kSkinCount) % kSkinCount];
    if (shadow) {
        // All five colours become one, but hatKind stays, so each shadow can still be told by the
        // outline of its headwear.
        look.pyjama = look.trim = look.hair = look.skin = look.hat = 0x07081a;
        look.shadow = true;
    }
    return look;
}

namespace {

using Look = ArtCharacters::Look;

// Hangs a rounded bar from the joint at (x, y) and turns it about that joint. With y down, a
// positive angle moves the free end to the left: it lands at x - sin(angle) * length, y +
// cos(angle) * length. The save and restore keep the turn from reaching later shapes.
void Limb(cairo_t* cr, double x, double y, double length, double angle, double width,
          std::uint32_t rgb, bool outline) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    ArtKit::RoundedRect(cr, -width / 2, 0, width, length, width / 2);
    if (outline)
        ArtKit::FillAndOutline(cr, rgb, 3.5);
    else {
        ArtKit::Color(cr, rgb);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Takes the head's centre and radius and measures everything in multiples of r, so the headwear
// follows the head if its size changes. Without outline, every part keeps the one colour rgb and
// the inner details are left out, which keeps a shadow flat.
void Headwear(cairo_t* cr, Hat hat, std::uint32_t rgb, double cx, double cy, double r,
              bool outline) {
    auto finish = [&](std::uint32_t c) {
        if (outline)
            ArtKit::FillAndOutline(cr, c, 3.5);
        else {
            ArtKit::Color(cr, c);
            cairo_fill(cr);
        }
    };
    switch (hat) {
        case Hat::Nightcap:
            cairo_move_to(cr, cx - r, cy - r * 0.35);
            cairo_curve_to(cr, cx - r * 0.6, cy - r * 1.6, cx + r * 0.8, cy - r * 1.7,
                           cx + r * 1.35, cy - r * 0.7);
            cairo_line_to(cr, cx + r, cy - r * 0.35);
            cairo_close_path(cr);
            finish(rgb);
            // The bobble is centred on the point where the cap's curve ends, so the two must move
            // together.
            ArtKit::Circle(cr, cx + r * 1.35, cy - r * 0.7, r * 0.2);
            finish(outline ? 0xffffff : rgb);
            break;
        case Hat::BearEars:
            ArtKit::Circle(cr, cx - r * 0.75, cy - r * 0.75, r * 0.32);
            ArtKit::Circle(cr, cx + r * 0.75, cy - r * 0.75, r * 0.32);
            finish(rgb);
            break;
        case Hat::Bow:
            cairo_move_to(cr, cx + r * 0.3, cy - r * 0.85);
            cairo_line_to(cr, cx + r * 0.95, cy - r * 1.2);
            cairo_line_to(cr, cx + r * 0.95, cy - r * 0.5);
            cairo_close_path(cr);
            // The second wing starts again from the knot at 0.3 r right of centre, making two
            // triangles that touch in one point and are painted together.
            cairo_move_to(cr, cx + r * 0.3, cy - r * 0.85);
            cairo_line_to(cr, cx - r * 0.35, cy - r * 1.2);
            cairo_line_to(cr, cx - r * 0.35, cy - r * 0.5);
            cairo_close_path(cr);
            finish(rgb);
            break;
        case Hat::Crown:
            cairo_move_to(cr, cx - r * 0.7, cy - r * 0.7);
            cairo_line_to(cr, cx - r * 0.75, cy - r * 1.35);
            cairo_line_to(cr, cx - r * 0.35, cy - r * 1.0);
            cairo_line_to(cr, cx, cy - r * 1.45);
            cairo_line_to(cr, cx + r * 0.35, cy - r * 1.0);
            cairo_line_to(cr, cx + r * 0.75, cy - r * 1.35);
            cairo_line_to(cr, cx + r * 0.7, cy - r * 0.7);
            cairo_close_path(cr);
            finish(rgb);
            break;
        case Hat::FrogEyes:
            ArtKit::Circle(cr, cx - r * 0.5, cy - r * 0.9, r * 0.3);
            ArtKit::Circle(cr, cx + r * 0.5, cy - r * 0.9, r * 0.3);
            finish(rgb);
            if (!outline)
                break;
            ArtKit::Circle(cr, cx - r * 0.5, cy - r * 0.95, r * 0.12);
            ArtKit::Circle(cr, cx + r * 0.5, cy - r * 0.95, r * 0.12);
            ArtKit::Color(cr, ArtKit::kInk);
            cairo_fill(cr);
            break;
        case Hat::PointedHat:
            cairo_move_to(cr, cx - r * 1.2, cy - r * 0.55);
            cairo_line_to(cr, cx + r * 0.15, cy - r * 1.75);
            cairo_line_to(cr, cx + r * 1.2, cy - r * 0.55);
            cairo_close_path(cr);
            finish(rgb);
            if (outline) {
                ArtKit::Star(cr, cx + r * 0.05, cy - r * 1.1, r * 0.22, r * 0.1, 5);
                ArtKit::Color(cr, 0xf7e27a);
                cairo_fill(cr);
            }
            break;
        case Hat::Antenna:
            cairo_set_line_width(cr, 4);
            ArtKit::Color(cr, outline ? ArtKit::kInk : rgb);
            cairo_move_to(cr, cx, cy - r);
            cairo_line_to(cr, cx + r * 0.2, cy - r * 1.55);
            cairo_stroke(cr);
            // The bulb reaches down to 1.44 r above the centre while the stalk ends at 1.55 r, so
            // the bulb covers the stalk's end.
            ArtKit::Circle(cr, cx + r * 0.2, cy - r * 1.6, r * 0.16);
            finish(outline ? 0xff5050 : rgb);
            break;
        case Hat::Scarf:
            // A band round the neck and one end blowing out behind.
            ArtKit::RoundedRect(cr, cx - r * 0.75, cy + r * 0.8, r * 1.5, r * 0.38, r * 0.18);
            finish(rgb);
            // The loose end points to the left, which is behind a figure facing right. Figure's
            // mirroring keeps it behind for the left as well.
            cairo_move_to(cr, cx - r * 0.45, cy + r * 0.95);
            cairo_curve_to(cr, cx - r * 0.9, cy + r * 0.9, cx - r * 1.25, cy + r * 1.1,
                           cx - r * 1.55, cy + r * 0.95);
            cairo_line_to(cr, cx - r * 1.45, cy + r * 1.35);
            cairo_curve_to(cr, cx - r * 1.1, cy + r * 1.45, cx - r * 0.8, cy + r * 1.3,
                           cx - r * 0.35, cy + r * 1.2);
            cairo_close_path(cr);
            finish(rgb);
            break;
        case Hat::None:
            break;
    }
}

// Expects Left to have been turned into Right already. A child seen from behind gets no face,
// while a shadow gets both eyes in any facing but Right.
void Face(cairo_t* cr, const Look& look, ArtCharacters::Facing facing, double cx, double cy,
          double r) {
    if (look.shadow) {
        // From the side one eye is left, at 0.3 r + 0.35 r = 0.65 r in front of the centre, about
        // 27 pixels for a head of radius 42.
        const double dx = facing == ArtCharacters::Facing::Right ? r * 0.3 : 0.0;
        for (double side : {-1.0, 1.0}) {
            if (facing == ArtCharacters::Facing::Right && side < 0)
                continue;
            ArtKit::Glow(cr, cx + dx + side * r * 0.35, cy, r * 0.35, 0xfff3a0, 0.7);
            ArtKit::Ellipse(cr, cx + dx + side * r * 0.35, cy, r * 0.12, r * 0.16);
            ArtKit::Color(cr, 0xfffbe0);
            cairo_fill(cr);
        }
        return;
    }
    ArtKit::Color(cr, ArtKit::kInk);
    if (facing == ArtCharacters::Facing::Down) {
        ArtKit::Circle(cr, cx - r * 0.35, cy + r * 0.05, r * 0.1);
        ArtKit::Circle(cr, cx + r * 0.35, cy + r * 0.05, r * 0.1);
        cairo_fill(cr);
        ArtKit::Color(cr, 0xf08a8a, 0.5);
        ArtKit::Circle(cr, cx - r * 0.55, cy + r * 0.35, r * 0.13);
        ArtKit::Circle(cr, cx + r * 0.55, cy + r * 0.35, r * 0.13);
        cairo_fill(cr);
        ArtKit::Color(cr, ArtKit::kInk);
        cairo_set_line_width(cr, 3);
        // Angles grow clockwise here because y points down, so 0.2 pi to 0.8 pi runs through the
        // bottom of the circle and gives a smile. The fill before it emptied the path, so no line
        // leads into the arc.
        cairo_arc(cr, cx, cy + r * 0.3, r * 0.18, 0.2 * kPi, 0.8 * kPi);
        cairo_stroke(cr);
    } else if (facing == ArtCharacters::Facing::Right) {
        ArtKit::Circle(cr, cx + r * 0.5, cy + r * 0.05, r * 0.1);
        cairo_fill(cr);
    }
}

}  // namespace

host::Picture ArtCharacters::Figure(const Look& look, Facing facing, int frame, bool standing) {
    const bool mirror = facing == Facing::Left;
    // From here on the figure is never drawn as Left; the side view is painted once, facing right,
    // and flipped.
    const Facing drawn = mirror ? Facing::Right : facing;
    return ArtKit::Draw(
        kWidth, kHeight,
        [&](cairo_t* cr) {
            if (mirror) {
                // Maps x to 160 - x. It has to come before the other transforms and all painting,
                // so that the whole figure flips inside the picture.
                cairo_translate(cr, kWidth, 0);
                cairo_scale(cr, -1, 1);
            }
            // Scales about the point between the feet, which stays at y 206. At the top of the bob
            // the pointed hat's tip is at 42 - 73.5 = -31.5, above the picture; scaled, it lands
            // at 206 - 0.86 * 237.5 = 1.75.
            cairo_translate(cr, kWidth / 2.0, kFeetY);
            cairo_scale(cr, kFigureScale, kFigureScale);
            cairo_translate(cr, -kWidth / 2.0, -kFeetY);
            const bool outline = !look.shadow;
            // Frames 0 to 3 give 0, 1, 0, -1, and higher numbers repeat the cycle. Frames 0 and 2
            // therefore show the same pose, with the legs together between two opposite strides.
            const double phase = standing ? 0.0 : std::sin(frame * kPi / 2.0);
            // The body is 4 pixels higher when the legs pass and lowest at full stride. Standing
            // has no lift, so it is not the same picture as frame 0.
            const double bob = standing ? 0.0 : std::abs(std::cos(frame * kPi / 2.0)) * 4.0;
            const double cx = kWidth / 2.0;
            const double hipY = 150 - bob;
            if (look.shadow)
                ArtKit::Glow(cr, cx, 120, 95, 0x1a1240, 0.5);
            ArtKit::Ellipse(cr, cx, kFeetY, 42, 9);
            ArtKit::Color(cr, 0x000000, 0.35);
            cairo_fill(cr);
            // Legs: swing forwards and back from the side, lift in turn from the front.
            const bool side = drawn == Facing::Right;
            for (int leg = 0; leg < 2; ++leg) {
                const double s = leg == 0 ? 1.0 : -1.0;
                // From the side both legs share one hip and swing apart; at frame 1 they turn by
                // 0.45 and -0.45. From the front they stand 16 either side, and the lifted one
                // shortens from 50 to 40.
                const double x = side ? cx : cx + s * 16;
                const double angle = side ? s * phase * 0.45 : 0.0;
                const double length = side ? 50 : 50 - std::max(0.0, s * phase) * 10;
                Limb(cr, x, hipY, length, angle, 22, leg == 0 || !side ? look.pyjama : look.trim,
                     outline);
            }
            // Body.
            ArtKit::RoundedRect(cr, cx - 36, hipY - 70, 72, 80, 26);
            // The body reaches 10 pixels below the hips and is painted after the legs, so it hides
            // their joints.
            if (outline)
                ArtKit::FillAndOutline(cr, look.pyjama, 4);
            else {
                ArtKit::Color(cr, look.pyjama);
                cairo_fill(cr);
            }
            if (outline) {
                ArtKit::Color(cr, look.trim, 0.9);
                for (int b = 0; b < 3; ++b)
                    ArtKit::Circle(cr, side ? cx + 16 : cx, hipY - 52 + b * 18, 4);
                cairo_fill(cr);
            }
            // Arms swing against the legs.
            for (int arm = 0; arm < 2; ++arm) {
                const double s = arm == 0 ? 1.0 : -1.0;
                const double x = side ? cx : cx + s * 36;
                // The front angle works out as s * 0.25 + 0.1 * phase, since s * s is 1. At frame
                // 1 the arms are at 0.35 and -0.15, so both hands sway the same way.
                const double angle = side ? -s * phase * 0.5 : s * (0.25 + 0.1 * phase * s);
                if (side && arm == 1)
                    continue;
                Limb(cr, x, hipY - 62, 46, angle, 18, look.pyjama, outline);
                // Puts the hand on the free end of the arm by the same turn Limb applies. The 46
                // is the arm's length and must match the one passed to Limb.
                ArtKit::Circle(cr, x - std::sin(angle) * 46, hipY - 62 + std::cos(angle) * 46, 9);
                ArtKit::Color(cr, look.skin);
                cairo_fill(cr);
            }
            // Head, hair and face.
            const double hy = hipY - 104, r = 42;
            // From behind, the whole head is filled with the hair colour, so the hair cap below is
            // needed just for the other views.
            ArtKit::Circle(cr, cx, hy, r);
            if (outline)
                ArtKit::FillAndOutline(cr, drawn == Facing::Up ? look.hair : look.skin, 4);
            else {
                ArtKit::Color(cr, look.skin);
                cairo_fill(cr);
            }
            if (drawn != Facing::Up && outline) {
                // Without a fresh path cairo_arc would join any leftover point to its start. The
                // arc runs over the top of the head and is closed by a straight edge; from the
                // side it stops at 1.75 pi, which leaves the forehead free.
                cairo_new_path(cr);
                cairo_arc(cr, cx, hy - 4, r - 2, kPi * 1.02, kPi * (side ? 1.75 : 1.98));
                cairo_close_path(cr);
                ArtKit::Color(cr, look.hair);
                cairo_fill(cr);
            }
            Face(cr, look, drawn, cx, hy + 8, r);
            // Comes last so that hats lie over the hair and the scarf over the top of the body.
            Headwear(cr, look.hatKind, look.hat, cx, hy, r, outline);
        },
        glm::vec2(0.5f, 0.04f));
}

host::Picture ArtCharacters::Child(int skin, Facing facing, int frame) {
    return Figure(LookOf(skin, false), facing, frame, false);
}

host::Picture ArtCharacters::ChildStanding(int skin) {
    return Figure(LookOf(skin, false), Facing::Down, 0, true);
}

host::Picture ArtCharacters::Shadow(int skin, Facing facing, int frame) {
    return Figure(LookOf(skin, true), facing, frame, false);
}

host::Picture ArtCharacters::ShadowStanding(int skin) {
    return Figure(LookOf(skin, true), Facing::Down, 0, true);
}
