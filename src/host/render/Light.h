#pragma once
#include <glm/glm.hpp>

#include "host/Component.h"

namespace host {

// A point light: it lifts the camera's darkness layer around its object, fully at the centre
// and fading to nothing at `radius` world units, scaled by `intensity`.
class Light : public Component {
  public:
    float intensity = 1.0f;
    float radius = 3.0f;
    glm::vec3 color{1.0f, 0.85f, 0.6f};

    ~Light() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace host
