// Draws the application icon from the game's own pictures (the moon and the child under it on
// the night sky) as square PNGs for the desktop's icon theme: umbra-icon OUTPUT_DIR SIZE...
// writes OUTPUT_DIR/<SIZE>x<SIZE>/apps/<name>.png for each size.
#include <cairo.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "content/art/ArtCharacters.h"
#include "content/art/ArtKit.h"
#include "content/art/ArtWorld.h"

namespace {

// Cairo wants premultiplied alpha; pictures keep it straight. The surface owns a copy.
cairo_surface_t* SurfaceOf(const host::Picture& picture) {
    // The caller receives the only reference and must destroy the surface.
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    unsigned char* data = cairo_image_surface_get_data(surface);
    // Cairo chooses the stride, in bytes, and may pad rows, so each row is found through it and
    // not through the width.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < picture.height; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t p = picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
            const std::uint32_t a = p >> 24;
            // Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 = 100.
            // Alpha 255 leaves a colour unchanged and alpha 0 makes it 0.
            auto pre = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (pre((p >> 16) & 0xff) << 16) | (pre((p >> 8) & 0xff) << 8) |
                     pre(p & 0xff);
        }
    }
    // Cairo must be told that the pixels were written behind its back, or it may use stale cached
    // data.
    cairo_surface_mark_dirty(surface);
    return surface;
}

// Places `picture` with its centre at (cx, cy) of the unit square, `height` tall.
void Place(cairo_t* cr, const host::Picture& picture, double cx, double cy, double height) {
    cairo_surface_t* surface = SurfaceOf(picture);
    // One factor for both directions keeps the picture's proportions; its width follows from the
    // height.
    const double scale = height / picture.height;
    cairo_save(cr);
    // Translating before scaling keeps the offset in units of the square, while the picture itself
    // is then painted in its own pixels.
    cairo_translate(cr, cx - picture.width * scale / 2, cy - height / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_restore(cr);
    // Gives up this function's reference only; cairo counts the references it still needs itself.
    cairo_surface_destroy(surface);
}

void PaintIcon(cairo_t* cr, int size, const host::Picture& moon, const host::Picture& child) {
    // From here on coordinates are fractions of the icon, so the same numbers serve every size.
    cairo_scale(cr, size, size);
    ArtKit::RoundedRect(cr, 0.03, 0.03, 0.94, 0.94, 0.18);
    ArtKit::FillVertical(cr, 0.03, 0.97, 0x1b2a5c, 0x070b1c);
    ArtKit::RoundedRect(cr, 0.03, 0.03, 0.94, 0.94, 0.18);
    // Confines the pictures to the rounded plate. The moon's box reaches from 0.01 to 0.63 down
    // the square, slightly above the plate's edge at 0.03. The child is painted second and so
    // covers the moon where they overlap.
    cairo_clip(cr);
    Place(cr, moon, 0.66, 0.32, 0.62);
    Place(cr, child, 0.40, 0.64, 0.62);
}

bool WriteIcon(const std::filesystem::path& file, int size, const host::Picture& moon,
               const host::Picture& child) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    PaintIcon(cr, size, moon, child);
    cairo_destroy(cr);
    // Cairo creates no directories, so the size's folder has to exist before the PNG is written.
    std::filesystem::create_directories(file.parent_path());
    const bool written = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: umbra-icon OUTPUT_DIR NAME SIZE...\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::string name = argv[2];
    // Both pictures are drawn once and scaled for each size.
    const host::Picture moon = ArtWorld::Moon();
    const host::Picture child = ArtCharacters::ChildStanding(0);
    for (int i = 3; i < argc; ++i) {
        const std::string text = argv[i];
        int size = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
        // Requiring the parse to end at the text's end rejects input such as "48px". Bad arguments
        // exit with 2 and a failed write with 1; icons written for earlier sizes stay in place.
        if (error != std::errc{} || end != text.data() + text.size() || size < 16 || size > 1024) {
            std::fprintf(stderr, "umbra-icon: bad size %s\n", text.c_str());
            return 2;
        }
        const auto file = out / (text + "x" + text) / "apps" / (name + ".png");
        if (!WriteIcon(file, size, moon, child)) {
            std::fprintf(stderr, "umbra-icon: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
