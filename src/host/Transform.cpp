/*
 * Derives an object's world placement from its local fields and its chain of parents. The
 * hierarchy belongs to the owning GameObject, so parent and child calls go through it. World
 * getters recurse up to the root without caching, and the world setters convert into the parent's
 * space and store only the local value.
 */
#include "host/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "host/GameObject.h"

namespace host {

Transform* Transform::Parent() const {
    GameObject* parent = owner_.Parent();
    return parent ? &parent->transform : nullptr;
}

std::size_t Transform::ChildCount() const {
    return owner_.ChildCount();
}

Transform& Transform::GetChild(std::size_t index) const {
    return owner_.GetChild(index).transform;
}

Transform* Transform::Find(std::string_view name) const {
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        if (GetChild(i).gameObject().name == name)
            return &GetChild(i);
    }
    return nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    owner_.SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

// The rightmost factor acts first on a point: scale, then rotation, then translation.
// TransformPoint keeps the same order.
glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    const Transform* parent = Parent();
    return parent ? parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
    const Transform* parent = Parent();
    localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

glm::quat Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent ? parent->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* parent = Parent();
    // World rotation is parent times local, so the parent's inverse has to stand on the left.
    localRotation = parent ? glm::inverse(parent->Rotation()) * world : world;
}

glm::vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    // Multiplied axis by axis with rotation ignored, so it is only approximate under a rotated
    // child of an unevenly scaled parent.
    return parent ? parent->LossyScale() * localScale : localScale;
}

glm::vec3 Transform::LocalEulerAngles() const {
    // Several angle triples describe one rotation, so these may differ from those given to
    // SetLocalEulerAngles.
    return glm::degrees(glm::eulerAngles(localRotation));
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation = glm::quat(glm::radians(degrees));
}

// Point by point rather than through matrices: this runs for every volume every frame.
glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    const glm::vec3 inParent = localPosition + localRotation * (localScale * local);
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(inParent) : inParent;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    const Transform* parent = Parent();
    const glm::vec3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    // Undoes TransformPoint in reverse order: with position 1, scale 2 and no rotation, 3 maps to
    // 7, and back (7 - 1) / 2 gives 3. Each scale axis must be nonzero.
    return (glm::inverse(localRotation) * (inParent - localPosition)) / localScale;
}

}  // namespace host
