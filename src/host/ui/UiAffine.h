#pragma once
#include <glm/glm.hpp>

namespace host {

// A scale (negative to mirror) followed by a move: how a rect's own space maps onto its canvas.
struct UiAffine {
    glm::vec2 scale{1.0f};
    glm::vec2 offset{0.0f};

    glm::vec2 Apply(glm::vec2 p) const { return p * scale + offset; }
    glm::vec2 Invert(glm::vec2 p) const { return (p - offset) / scale; }
    // This mapping applied after `inner`.
    UiAffine Then(const UiAffine& inner) const {
        return {scale * inner.scale, scale * inner.offset + offset};
    }
};

// An axis-aligned rectangle: its lowest corner and its size.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

}  // namespace host
