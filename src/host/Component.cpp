/*
 * Hands a component's requests on to the engine's registry, delayed-call scheduler and routine
 * runner. Delayed calls and routines are filed under the component's own pointer, which lets the
 * cancelling methods drop just that component's work. The way to them leads through gameObject_,
 * which starts null, so the component must belong to an object before these methods are used.
 */
#include "host/Component.h"

#include "host/Engine.h"

namespace host {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform;
}

Engine& Component::engine() const {
    return gameObject_->engine();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    // Stored before the registry call because Activate reads enabled_ and returns early while it
    // is false.
    enabled_ = enabled;
    if (!gameObject_->ActiveInHierarchy())
        return;
    if (enabled) {
        engine().Registry().Activate(*this);
    } else {
        engine().Registry().Deactivate(*this);
    }
}

void Component::Invoke(const std::string& name, float delaySeconds, std::function<void()> call) {
    engine().Invokes().Schedule(this, name, delaySeconds, 0.0f, std::move(call));
}

void Component::InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds,
                                std::function<void()> call) {
    engine().Invokes().Schedule(this, name, delaySeconds, repeatSeconds, std::move(call));
}

void Component::CancelInvoke() {
    engine().Invokes().Cancel(this);
}

void Component::CancelInvoke(const std::string& name) {
    engine().Invokes().Cancel(this, name);
}

bool Component::IsInvoking(const std::string& name) const {
    return engine().Invokes().IsScheduled(this, name);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return engine().Routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    engine().Routines().Stop(handle);
}

void Component::StopAllCoroutines() {
    engine().Routines().StopAll(this);
}

}  // namespace host
