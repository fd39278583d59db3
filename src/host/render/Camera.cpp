/*
 * Converts points between world and screen for a view along +z, using the camera's position but
 * not its rotation. Both directions rely on the same scale and shifted centre, so a change to one
 * must be mirrored in the other. Enabled cameras are kept in a live list, from which Main prefers
 * a tagged one.
 */
#include "host/render/Camera.h"

#include <cmath>

#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/Platform.h"
#include "host/render/LiveList.h"

namespace host {

Camera* Camera::Main(const Engine& engine) {
    const auto cameras = LiveList<Camera>::Of(engine);
    for (Camera* c : cameras) {
        if (c->gameObject().tag == "MainCamera")
            return c;
    }
    return cameras.empty() ? nullptr : cameras.front();
}

// The field of view is vertical: 90 degrees on a 1000-pixel-high screen gives 500 / tan(45°) =
// 500, so a unit at depth 10 covers 50 pixels.
float Camera::FocalPixels(glm::vec2 screenSize) const {
    const float halfAngle = glm::radians(fieldOfView) * 0.5f;
    return screenSize.y * 0.5f / std::tan(halfAngle);
}

float Camera::PixelsPerUnitAt(float depth, glm::vec2 screenSize) const {
    // Depths nearer than the near plane, or behind the eye, use the near plane's scale, which
    // avoids dividing by zero or mirroring the image.
    return FocalPixels(screenSize) / std::max(depth, nearClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const {
    const glm::vec3 eye = transform().Position();
    const float depth = world.z - eye.z;
    const float scale = PixelsPerUnitAt(depth, screenSize);
    const glm::vec2 centre = screenSize * 0.5f + glm::vec2(-lensShift.x, lensShift.y) * screenSize;
    return {centre.x + (world.x - eye.x) * scale, centre.y - (world.y - eye.y) * scale, depth};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return WorldToScreenPoint(world, glm::vec2(engine().GetPlatform().ScreenSize()));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen, glm::vec2 screenSize) const {
    const glm::vec3 eye = transform().Position();
    const float scale = PixelsPerUnitAt(screen.z, screenSize);
    const glm::vec2 centre = screenSize * 0.5f + glm::vec2(-lensShift.x, lensShift.y) * screenSize;
    return {eye.x + (screen.x - centre.x) / scale, eye.y - (screen.y - centre.y) / scale,
            eye.z + screen.z};
}

// An engine torn down without disabling its objects must not leave this behind in the list.
Camera::~Camera() {
    LiveList<Camera>::Remove(this);
}

void Camera::OnEnable() {
    LiveList<Camera>::Add(this);
}

void Camera::OnDisable() {
    LiveList<Camera>::Remove(this);
}

}  // namespace host
