#pragma once
#include <cstddef>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "host/fwd.h"

namespace host {

// Position, rotation and scale of one object relative to its parent; world values are derived
// on demand by walking up the parents, so a moved parent moves its children at once.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    GameObject& gameObject() const { return owner_; }
    Transform* Parent() const;
    std::size_t ChildCount() const;
    Transform& GetChild(std::size_t index) const;
    // The direct child named `name`, or null.
    Transform* Find(std::string_view name) const;
    void SetParent(Transform* parent, bool worldPositionStays = true);

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 LossyScale() const;
    glm::vec3 LocalEulerAngles() const;  // degrees
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

  private:
    GameObject& owner_;
};

}  // namespace host
