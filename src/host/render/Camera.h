#pragma once
#include <glm/glm.hpp>

#include "host/Component.h"

namespace host {

// A pinhole camera at its object's position looking along +z without rotation (x right, y up).
// The lens shift moves the picture by a fraction of the screen without tilting the view: a
// positive y shows the followed target below the middle with more of the way up in view.
class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    glm::vec2 lensShift{0.0f};
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 backgroundColor{0.05f, 0.07f, 0.16f, 1.0f};
    // Opacity of the night laid over the world; lights lift it around them.
    float darkness = 0.0f;
    glm::vec3 darknessColor{0.01f, 0.02f, 0.06f};

    // The live camera tagged "MainCamera", else the first live camera; null when none.
    static Camera* Main(const Engine& engine);

    // Screen pixels (origin top left) and the depth in front of the camera.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The world point at screen pixel (x, y) and depth z.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen, glm::vec2 screenSize) const;
    // Screen pixels one world unit covers at this depth.
    float PixelsPerUnitAt(float depth, glm::vec2 screenSize) const;

    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    float FocalPixels(glm::vec2 screenSize) const;
};

}  // namespace host
