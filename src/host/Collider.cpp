/*
 * Tests whether spheres and axis-aligned boxes overlap in world space. Each collider is reduced to
 * a WorldShape, and the pair of kinds picks the test. Shapes that only touch count as overlapping
 * in all of them. Colliders are registered with the engine's triggers only while enabled.
 */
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
    // Clamping gives the box point nearest the centre; a centre inside the box is its own nearest
    // point, so the distance is 0.
    const glm::vec3 nearest = glm::clamp(c, box.min, box.max);
    const glm::vec3 d = c - nearest;
    return glm::dot(d, d) <= r * r;
}
}  // namespace

WorldShape Collider::ComputeWorldShape() const {
    WorldShape shape;
    shape.sphere = IsSphere();
    shape.bounds = WorldBounds();
    shape.center = shape.bounds.Center();
    shape.radius = WorldRadius();
    return shape;
}

bool WorldShape::Overlaps(const WorldShape& other) const {
    if (sphere && other.sphere) {
        const glm::vec3 d = center - other.center;
        const float reach = radius + other.radius;
        // Comparing squares avoids a root: radii 1 and 2 with centres 3 apart give 9 <= 9, a hit.
        return glm::dot(d, d) <= reach * reach;
    }
    if (sphere)
        return SphereTouchesBox(center, radius, other.bounds);
    if (other.sphere)
        return SphereTouchesBox(other.center, other.radius, bounds);
    return bounds.Intersects(other.bounds);
}

bool Collider::Overlaps(const Collider& other) const {
    return ComputeWorldShape().Overlaps(other.ComputeWorldShape());
}

float SphereCollider::WorldRadius() const {
    const glm::vec3 s = glm::abs(transform().LossyScale());
    // The largest axis decides, so the shape stays a sphere: radius 0.5 under scale (1, -4, 2)
    // becomes 2.
    return radius * std::max({s.x, s.y, s.z});
}

Bounds SphereCollider::WorldBounds() const {
    const glm::vec3 c = WorldCenter();
    const glm::vec3 r{WorldRadius()};
    return {c - r, c + r};
}

Bounds BoxCollider::WorldBounds() const {
    const glm::vec3 c = WorldCenter();
    // The absolute value keeps min below max under a mirrored scale: size 2 at scale -3 gives a
    // half extent of 3.
    const glm::vec3 half = glm::abs(size * transform().LossyScale()) * 0.5f;
    return {c - half, c + half};
}

}  // namespace host
