#pragma once
#include <cstdint>
#include <functional>

#include <cairo.h>
#include <glm/glm.hpp>

#include "host/render/Picture.h"

// The shared tools of the cairo-drawn pictures: a painting wrapped into a Picture, the night
// palette, and the shapes several pictures are built from.
class ArtKit {
  public:
    using Paint = std::function<void(cairo_t*)>;

    // Paints into a transparent w × h surface (y down, origin top left) and returns the picture
    // with straight alpha.
    static host::Picture Draw(int width, int height, const Paint& paint,
                              glm::vec2 pivot = {0.5f, 0.5f});

    // 0xRRGGBB with an opacity.
    static void Color(cairo_t* cr, std::uint32_t rgb, double alpha = 1.0);
    static void Circle(cairo_t* cr, double cx, double cy, double r);
    static void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
    static void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
    static void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
                     double turn = 0.0);
    // A soft round glow: `rgb` at the centre fading to nothing at `r`.
    static void Glow(cairo_t* cr, double cx, double cy, double r, std::uint32_t rgb, double alpha);
    // A vertical gradient filling the current path, from `top` to `bottom`.
    static void FillVertical(cairo_t* cr, double y0, double y1, std::uint32_t top,
                             std::uint32_t bottom, double alpha = 1.0);
    // Fills the current path and strokes its outline with the night's ink.
    static void FillAndOutline(cairo_t* cr, std::uint32_t rgb, double width = 4.0);
    static constexpr std::uint32_t kInk = 0x0b1026;
};
