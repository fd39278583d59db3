#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "host/Object.h"
#include "host/Routine.h"
#include "host/fwd.h"

namespace host {

// Base of every behaviour attached to a GameObject. The engine calls the lifecycle hooks in a
// fixed order: Awake once when the object is first active, then OnEnable; Start once before the
// first Update after it became active; OnDisable on deactivation; OnDestroy on destruction (only
// for components that woke). Delayed calls and routines started here belong to this component.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Engine& engine() const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an active object, and OnEnable delivered.
    bool IsActiveAndEnabled() const { return live_; }

    template <typename T>
    T* GetComponent() const;

    // Delayed calls by name, run in game time.
    void Invoke(const std::string& name, float delaySeconds, std::function<void()> call);
    void InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds,
                         std::function<void()> call);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;

    // Runs the routine at once up to its first wait; it then resumes at the engine's fixed points.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

  private:
    friend class GameObject;
    friend class ComponentRegistry;
    friend class Engine;

    GameObject* gameObject_ = nullptr;
    std::uint64_t creationOrder_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool startQueued_ = false;
    bool destroyRequested_ = false;
};

}  // namespace host

#include "host/GameObject.h"

template <typename T>
T* host::Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
