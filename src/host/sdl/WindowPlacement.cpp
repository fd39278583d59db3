/*
 * Stores a window's position, size and fullscreen state as JSON, and answers whether that position
 * still shows on a connected display. Load rejects a file lacking whole-number coordinates and
 * clamps the rest, while Save writes the same keys through an atomic file. Displays gathers the
 * rectangles that OnAnyDisplay tests, and DensityScale separately turns a display's dots per inch
 * into a stepped scale.
 */
#include "host/sdl/WindowPlacement.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "host/AtomicFile.h"

namespace host {
namespace {
constexpr int kLargestSide = 1 << 15;
constexpr float kUsualDpi = 96.0f;
}  // namespace

std::optional<WindowPlacement> WindowPlacement::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    // With exceptions off, bad JSON yields a discarded value, which is no object and so fails the
    // checks below.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    auto whole = [&j](const char* key) {
        return j.is_object() && j.contains(key) && j[key].is_number_integer();
    };
    if (!whole("x") || !whole("y") || !whole("width") || !whole("height")) {
        spdlog::warn("window: {} holds no window placement; the window opens where it likes",
                     file.string());
        return std::nullopt;
    }
    WindowPlacement p;
    // Read as 64 bits and clamped before narrowing, so 5000000000 becomes 32768 instead of
    // wrapping round.
    p.x = std::clamp<std::int64_t>(j["x"].get<std::int64_t>(), -kLargestSide, kLargestSide);
    p.y = std::clamp<std::int64_t>(j["y"].get<std::int64_t>(), -kLargestSide, kLargestSide);
    p.width = std::clamp<std::int64_t>(j["width"].get<std::int64_t>(), 1, kLargestSide);
    p.height = std::clamp<std::int64_t>(j["height"].get<std::int64_t>(), 1, kLargestSide);
    p.fullscreen = j.value("fullscreen", false);
    return p;
}

bool WindowPlacement::Save(const std::filesystem::path& file, std::string* error) const {
    const nlohmann::json j = {
        {"x", x}, {"y", y}, {"width", width}, {"height", height}, {"fullscreen", fullscreen}};
    return AtomicFile::Write(file, j.dump(2) + "\n", error);
}

bool WindowPlacement::OnAnyDisplay(const std::vector<SDL_Rect>& displays) const {
    const SDL_Rect window{x, y, width, height};
    // The visible part must lie on a single display; parts on neighbours are not added up. A
    // window smaller than the minimum must show its full extent on that side.
    return std::any_of(displays.begin(), displays.end(), [&window](const SDL_Rect& display) {
        SDL_Rect common{};
        return SDL_IntersectRect(&window, &display, &common) &&
               common.w >= std::min(kMinimumVisible, window.w) &&
               common.h >= std::min(kMinimumVisible, window.h);
    });
}

std::vector<SDL_Rect> WindowPlacement::Displays() {
    std::vector<SDL_Rect> displays;
    // When SDL's video is not running the count is negative, so the list stays empty and no
    // placement counts as visible.
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(i, &bounds) == 0)
            displays.push_back(bounds);
    }
    return displays;
}

float WindowPlacement::DensityScale(float dotsPerInch) {
    // Written as a negation so that NaN is caught along with zero and negative values.
    if (!(dotsPerInch > 0.0f))
        return 1.0f;
    // Rounded to quarters of 96 dpi: 110 gives 4.58, rounded to 5, so 1.25; 72 gives 0.75, raised
    // to 1.
    const float quarters = std::round(dotsPerInch / kUsualDpi * 4.0f) / 4.0f;
    return std::clamp(quarters, 1.0f, 3.0f);
}

}  // namespace host
