#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "host/Component.h"

namespace host {

// An axis-aligned box in world space.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
    bool Intersects(const Bounds& other) const;
};

// A volume placed in the world for one detection pass.
struct WorldShape {
    bool sphere = true;
    glm::vec3 center{0.0f};
    float radius = 0.0f;  // spheres
    Bounds bounds;        // both: the enclosing box
    bool Overlaps(const WorldShape& other) const;
};

// A trigger volume: while enabled on an active object it takes part in contact detection, and
// the components of both objects hear contact begin and end. Disabling or deactivating drops its
// contacts without an end event.
class Collider : public Component {
  public:
    glm::vec3 center{0.0f};

    virtual Bounds WorldBounds() const = 0;
    WorldShape ComputeWorldShape() const;
    bool Overlaps(const Collider& other) const;
    glm::vec3 WorldCenter() const;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    virtual bool IsSphere() const = 0;
    // Sphere radius in world units; boxes answer 0.
    virtual float WorldRadius() const { return 0.0f; }
};

// A sphere volume; the radius scales with the largest axis of the object's world scale.
class SphereCollider final : public Collider {
  public:
    float radius = 0.5f;
    Bounds WorldBounds() const override;

  protected:
    bool IsSphere() const override { return true; }
    float WorldRadius() const override;
};

// A box volume, axis-aligned in world space, scaled by the object's world scale.
class BoxCollider final : public Collider {
  public:
    glm::vec3 size{1.0f};
    Bounds WorldBounds() const override;

  protected:
    bool IsSphere() const override { return false; }
};

}  // namespace host
