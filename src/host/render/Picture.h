#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace host {

// One generated picture: straight-alpha pixels (0xAARRGGBB, rows top to bottom) at the size it
// takes on the 1080 × 1920 reference screen, with where it is held and how it stretches.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    // Point of the picture placed on the object's position: (0, 0) bottom left, (1, 1) top right.
    glm::vec2 pivot{0.5f, 0.5f};
    // The density of a picture painted at its size on the reference screen.
    static constexpr float kReferencePixelsPerUnit = 100.0f;
    // Picture pixels per world unit, so world sprites get their size from the picture: a picture
    // painted at half the reference density has half as many.
    float pixelsPerUnit = kReferencePixelsPerUnit;
    // Nine-slice borders in pixels: left, bottom, right, top.
    glm::ivec4 border{0};
    // Every pixel is fully opaque, so it may be drawn without blending.
    bool opaque = false;

    bool Empty() const { return width <= 0 || height <= 0; }
    glm::vec2 WorldSize() const {
        return glm::vec2(static_cast<float>(width), static_cast<float>(height)) / pixelsPerUnit;
    }
};

}  // namespace host
