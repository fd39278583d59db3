#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/Object.h"
#include "host/Transform.h"
#include "host/fwd.h"

namespace host {

// A named node of a scene: tag, active flag, transform, children and components.
// Objects are created through the engine (`Engine::CreateObject`, `Engine::Instantiate`) and
// destroyed through it; a parent owns its children and a scene owns its root objects.
class GameObject final : public Object {
  public:
    GameObject(Engine& engine, Scene& scene, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    Transform transform{*this};

    Engine& engine() const { return engine_; }
    Scene& scene() const { return *scene_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    // Runs OnEnable / OnDisable of the components whose effective state changes; deactivating
    // stops their routines.
    void SetActive(bool active);
    bool IsDestroyRequested() const { return destroyRequested_; }

    GameObject* Parent() const { return parent_; }
    std::size_t ChildCount() const { return children_.size(); }
    GameObject& GetChild(std::size_t index) const { return *children_.at(index); }
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    // Depth-first search of the descendants (not this object) by name.
    GameObject* FindDescendant(std::string_view name) const;

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        Attach(std::move(owned));
        return component;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* found = dynamic_cast<T*>(c.get()))
                return found;
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get()))
                found.push_back(typed);
        }
        return found;
    }

    // This object first, then its parents.
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (T* found = o->GetComponent<T>())
                return found;
        }
        return nullptr;
    }

    // This object first, then its descendants depth first; inactive ones only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy())
            return nullptr;
        if (T* found = GetComponent<T>())
            return found;
        for (const auto& child : children_) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive))
                return found;
        }
        return nullptr;
    }

    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy())
            return;
        for (T* c : GetComponents<T>())
            out.push_back(c);
        for (const auto& child : children_)
            child->GetComponentsInChildren<T>(out, includeInactive);
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  private:
    friend class Engine;
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);
    void PropagateActivation(bool nowActive);
    std::unique_ptr<GameObject> DetachChild(GameObject& child);
    void MoveToScene(Scene& scene);

    Engine& engine_;
    Scene* scene_;
    GameObject* parent_ = nullptr;
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace host
