/*
 * Runs a painting callback on a cairo surface laid over a new picture's own pixels, then converts
 * the result to straight alpha. The shape helpers just append to the current path, so nothing
 * appears until a fill or stroke follows. Glow, FillVertical and FillAndOutline use that path up
 * and leave their last source set, so a shape that needs both a gradient and an outline has to be
 * built twice.
 */
#include "content/art/ArtKit.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979;

void SetRgb(cairo_pattern_t* p, double offset, std::uint32_t rgb, double alpha) {
    cairo_pattern_add_color_stop_rgba(p, offset, ((rgb >> 16) & 0xff) / 255.0,
                                      ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha);
}

// Cairo keeps premultiplied alpha; pictures keep it straight.
std::uint32_t Unpremultiply(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    // Fully clear pixels would divide by zero below.
    if (a == 0)
        return 0;
    if (a == 255)
        return p;
    // Divides the alpha back out, rounding to nearest: with a = 128, c = 64 gives (16320 + 64) /
    // 128 = 128. The cap stops a channel above its alpha from spilling into its neighbour's bits.
    auto channel = [a](std::uint32_t c) {
        return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
    };
    return (a << 24) | (channel((p >> 16) & 0xff) << 16) | (channel((p >> 8) & 0xff) << 8) |
           channel(p & 0xff);
}

}  // namespace

host::Picture ArtKit::Draw(int width, int height, const Paint& paint, glm::vec2 pivot) {
    host::Picture picture;
    picture.width = width;
    picture.height = height;
    picture.pivot = pivot;
    picture.pixels.assign(static_cast<std::size_t>(width) * height, 0u);
    // Cairo paints straight into the picture's pixels (rows of exactly `width` words), which are
    // then turned from premultiplied to straight alpha in place.
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(picture.pixels.data()),
                                            CAIRO_FORMAT_ARGB32, width, height, width * 4);
    cairo_t* cr = cairo_create(surface);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    paint(cr);
    cairo_destroy(cr);
    // Pending drawing must reach the pixels before the loop below reads them.
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    bool opaque = true;
    for (std::uint32_t& p : picture.pixels) {
        p = Unpremultiply(p);
        opaque = opaque && (p >> 24) == 255;
    }
    picture.opaque = opaque;
    return picture;
}

void ArtKit::Color(cairo_t* cr, std::uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0,
                          (rgb & 0xff) / 255.0, alpha);
}

void ArtKit::Circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_close_path(cr);
}

void ArtKit::Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // The matrix shapes points as they are added, so restoring it keeps the ellipse while a later
    // stroke stays evenly wide. Both radii must be non-zero, as a zero scale puts the context in
    // error.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void ArtKit::RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Capped so that opposite corners can't overlap; r = 20 in a 22-high box becomes 11, a round
    // end.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void ArtKit::Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
                  double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up, since y grows downward; five points make ten corners 36 degrees
        // apart, outer and inner in turn.
        const double a = -kPi / 2 + turn + i * kPi / points;
        const double r = i % 2 == 0 ? outer : inner;
        cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    cairo_close_path(cr);
}

void ArtKit::Glow(cairo_t* cr, double cx, double cy, double r, std::uint32_t rgb, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    SetRgb(p, 0.0, rgb, alpha);
    SetRgb(p, 0.45, rgb, alpha * 0.35);
    SetRgb(p, 1.0, rgb, 0.0);
    cairo_set_source(cr, p);
    Circle(cr, cx, cy, r);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void ArtKit::FillVertical(cairo_t* cr, double y0, double y1, std::uint32_t top,
                          std::uint32_t bottom, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    SetRgb(p, 0.0, top, alpha);
    SetRgb(p, 1.0, bottom, alpha);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void ArtKit::FillAndOutline(cairo_t* cr, std::uint32_t rgb, double width) {
    Color(cr, rgb);
    cairo_fill_preserve(cr);
    Color(cr, kInk, 0.9);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}
