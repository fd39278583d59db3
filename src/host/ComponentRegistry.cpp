/*
 * Keeps components in one vector and drives their hooks from flags stored on each component.
 * Activation wakes a component and queues its Start, and the update passes skip it until RunStarts
 * has delivered that. Hooks may create, destroy or switch components while a pass is running, so
 * the passes go by index and the queues are swapped out before they are walked.
 */
#include "host/ComponentRegistry.h"

#include <algorithm>

#include "host/Component.h"
#include "host/GameObject.h"

namespace host {

void ComponentRegistry::Register(Component& c) {
    // The slot number doubles as the creation order and lets Forget find the component without a
    // search.
    c.creationOrder_ = ordered_.size();
    ordered_.push_back(&c);
    ++count_;
    if (Constructing()) {
        pendingWake_.emplace_back(&c);
    } else if (c.gameObject().ActiveInHierarchy()) {
        Activate(c);
    }
}

void ComponentRegistry::Forget(Component& c) {
    if (c.creationOrder_ < ordered_.size() && ordered_[c.creationOrder_] == &c) {
        // Emptied rather than erased, so a pass in progress keeps its indices.
        ordered_[c.creationOrder_] = nullptr;
        --count_;
        ++holes_;
    }
}

void ComponentRegistry::Activate(Component& c) {
    if (Constructing() && !c.awoken_)
        return;  // woken when construction ends
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    // Checked after Awake, which may itself have disabled the component or deactivated its object.
    if (c.live_ || !c.enabled_ || !c.gameObject().ActiveInHierarchy())
        return;
    // Set before the hook so that a nested Activate returns early instead of enabling twice.
    c.live_ = true;
    c.OnEnable();
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.emplace_back(&c);
    }
}

void ComponentRegistry::Deactivate(Component& c) {
    if (!c.live_)
        return;
    c.live_ = false;
    c.OnDisable();
}

void ComponentRegistry::EndConstruction() {
    if (--constructionDepth_ > 0)
        return;
    std::vector<Ref<Component>> waking;
    waking.swap(pendingWake_);
    for (auto& ref : waking) {
        Component* c = ref.Get();
        if (c && c->gameObject().ActiveInHierarchy())
            Activate(*c);
    }
}

void ComponentRegistry::RunStarts() {
    // Components that go live during a Start start in this same pass.
    while (!startQueue_.empty()) {
        std::vector<Ref<Component>> starting;
        starting.swap(startQueue_);
        for (auto& ref : starting) {
            Component* c = ref.Get();
            if (!c)
                continue;
            c->startQueued_ = false;
            if (!c->live_ || c->started_)
                continue;
            c->started_ = true;
            c->Start();
        }
    }
}

void ComponentRegistry::RunUpdates() {
    // The count is fixed up front, so components created during the pass are not visited in it.
    const std::size_t count = ordered_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = ordered_[i];
        if (c && c->live_ && c->started_)
            c->Update();
    }
}

void ComponentRegistry::RunLateUpdates() {
    const std::size_t count = ordered_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = ordered_[i];
        if (c && c->live_ && c->started_)
            c->LateUpdate();
    }
}

void ComponentRegistry::ForEachLive(const std::function<void(Component&)>& visit) {
    const std::size_t count = ordered_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = ordered_[i];
        if (c && c->live_)
            visit(*c);
    }
}

void ComponentRegistry::Compact() {
    // With 100 slots this waits for 25 holes; the survivors then need new creationOrder_ values.
    if (holes_ == 0 || holes_ < ordered_.size() / 4)
        return;
    std::erase(ordered_, nullptr);
    for (std::size_t i = 0; i < ordered_.size(); ++i)
        ordered_[i]->creationOrder_ = i;
    holes_ = 0;
}

}  // namespace host
