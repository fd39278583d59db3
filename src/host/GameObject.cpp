/*
 * Keeps the object tree of a scene: who owns each object, which objects are effectively active,
 * and what moves when a parent changes. An object is effectively active only when it and all its
 * ancestors have their own flag set, so SetActive and SetParent both end in PropagateActivation,
 * which reports every object whose effective state flipped to the engine. Ownership is a
 * unique_ptr held by the parent or, for a root, by the scene, and SetParent carries it from one to
 * the other.
 */
#include "host/GameObject.h"

#include <algorithm>

#include "host/Component.h"
#include "host/Engine.h"
#include "host/Scene.h"

namespace host {

GameObject::GameObject(Engine& engine, Scene& scene, std::string objectName)
    : name(std::move(objectName)), engine_(engine), scene_(&scene) {}

// Children go first, while this object is still whole. The engine must then forget each component
// before the vector frees it.
GameObject::~GameObject() {
    children_.clear();
    for (auto& c : components_)
        engine_.ForgetComponent(*c);
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_)
            return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    // Under an inactive parent only the flag changes; the effective state stays false, so nothing
    // is reported.
    const bool parentActive = !parent_ || parent_->ActiveInHierarchy();
    activeSelf_ = active;
    if (parentActive)
        PropagateActivation(active);
}

// Visits the objects whose effective state flips: children that are inactive themselves keep
// their state and hide their subtree.
void GameObject::PropagateActivation(bool nowActive) {
    engine_.OnActivationChanged(*this, nowActive);
    // The size is read again on each step, so a child appended by an activation handler doesn't
    // invalidate the loop.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        GameObject& child = *children_[i];
        if (child.activeSelf_)
            child.PropagateActivation(nowActive);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner is set before registration, so the registry receives a component that already
    // knows its object.
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    engine_.Registry().Register(c);
}

// Hands the child's ownership to the caller and keeps the order of the remaining siblings; null
// when it isn't a child of this object.
std::unique_ptr<GameObject> GameObject::DetachChild(GameObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end())
        return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

void GameObject::MoveToScene(Scene& scene) {
    scene_ = &scene;
    for (auto& child : children_)
        child->MoveToScene(scene);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this)
        return;
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == this)
            return;  // would make a cycle
    }
    // World values depend on the parent chain, so they are read before the object moves.
    const glm::vec3 worldPosition = transform.Position();
    const glm::quat worldRotation = transform.Rotation();
    const glm::vec3 worldScale = transform.LossyScale();
    const bool wasActive = ActiveInHierarchy();

    // Between leaving the old owner and joining the new one, this local pointer alone keeps the
    // object alive.
    std::unique_ptr<GameObject> owned =
        parent_ ? parent_->DetachChild(*this) : scene_->TakeRoot(*this);
    if (parent) {
        if (&parent->scene() != scene_)
            MoveToScene(parent->scene());
        parent->children_.push_back(std::move(owned));
        parent_ = parent;
    } else {
        // The parent pointer is already null here: DetachChild cleared it, or the object was a
        // root.
        scene_->AddRoot(std::move(owned));
    }
    if (worldPositionStays) {
        transform.SetPosition(worldPosition);
        transform.SetRotation(worldRotation);
        const glm::vec3 parentScale = parent ? parent->transform.LossyScale() : glm::vec3(1.0f);
        // Scale is divided per axis: world scale 2 under a parent of scale 4 becomes local 0.5.
        transform.localScale = worldScale / parentScale;
    }
    const bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive && activeSelf_)
        PropagateActivation(nowActive);
}

// A child's whole subtree is searched before its next sibling, so a deep match under the first
// child wins over the second child itself.
GameObject* GameObject::FindDescendant(std::string_view wanted) const {
    for (const auto& child : children_) {
        if (child->name == wanted)
            return child.get();
        if (GameObject* found = child->FindDescendant(wanted))
            return found;
    }
    return nullptr;
}

}  // namespace host
