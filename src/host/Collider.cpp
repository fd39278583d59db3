#include "host/Collider.h"

#include <algorithm>
#include <cmath>

#include "host/Engine.h"

namespace host {

bool Bounds::Intersects(const Bounds& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
           min.z <= o.max.z && max.z >= o.min.z;
}

glm::vec3 Collider::WorldCenter() const {
    return transform().TransformPoint(center);
}

void Collider::OnEnable() {
    engine().Triggers().Add(*this);
}

void Collider::OnDisable() {
    engine().Triggers().Remove(*this);
}

namespace {
bool SphereTouchesBox(glm::vec3 c, float r, const Bounds& box) {
    const glm::vec3 nearest = glm::clamp(c, box.min, box.max);
    const glm::vec3 d = c - nearest;
    return glm::dot(d, d) <= r * r;
}
}  // namespace

bool Collider::Overlaps(const Collider& other) const {
    if (IsSphere() && other.IsSphere()) {
        const glm::vec3 d = WorldCenter() - other.WorldCenter();
        const float reach = WorldRadius() + other.WorldRadius();
        return glm::dot(d, d) <= reach * reach;
    }
    if (IsSphere())
        return SphereTouchesBox(WorldCenter(), WorldRadius(), other.WorldBounds());
    if (other.IsSphere()) {
        return SphereTouchesBox(other.WorldCenter(), other.WorldRadius(), WorldBounds());
    }
    return WorldBounds().Intersects(other.WorldBounds());
}

float SphereCollider::WorldRadius() const {
    const glm::vec3 s = glm::abs(transform().LossyScale());
    return radius * std::max({s.x, s.y, s.z});
}

Bounds SphereCollider::WorldBounds() const {
    const glm::vec3 c = WorldCenter();
    const glm::vec3 r{WorldRadius()};
    return {c - r, c + r};
}

Bounds BoxCollider::WorldBounds() const {
    const glm::vec3 c = WorldCenter();
    const glm::vec3 half = glm::abs(size * transform().LossyScale()) * 0.5f;
    return {c - half, c + half};
}

}  // namespace host
