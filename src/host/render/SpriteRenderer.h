#pragma once
#include <string>

#include <glm/glm.hpp>

#include "host/Component.h"

namespace host {

// Draws one picture of the library at its object's position, facing the camera; its size comes
// from the picture (pixels per unit) times the object's scale.
class SpriteRenderer : public Component {
  public:
    std::string sprite;
    glm::vec4 color{1.0f};  // alpha is the opacity
    bool flipX = false;
    bool flipY = false;
    // Higher orders are drawn later (on top); equal orders fall back to depth, far first.
    int sortingOrder = 0;
    // World size in units; zero takes the picture's own size.
    glm::vec2 size{0.0f};

    ~SpriteRenderer() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace host
