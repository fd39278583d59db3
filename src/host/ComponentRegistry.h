#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "host/Object.h"
#include "host/fwd.h"

namespace host {

// Every component in creation order, and the lifecycle calls that follow from activation:
// Awake and OnEnable when a component first goes live, Start before its first Update, OnDisable
// when it stops being live. While a scene or prefab is being built, waking waits until the whole
// tree exists, so that Awake sees every field the builder set.
class ComponentRegistry {
  public:
    void Register(Component& component);
    void Forget(Component& component);

    void Activate(Component& component);
    void Deactivate(Component& component);

    void BeginConstruction() { ++constructionDepth_; }
    void EndConstruction();
    bool Constructing() const { return constructionDepth_ > 0; }

    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    // Calls `visit` on every live component in creation order (focus, pause, quit messages).
    void ForEachLive(const std::function<void(Component&)>& visit);
    void Compact();
    std::size_t Count() const { return count_; }

  private:
    std::vector<Component*> ordered_;  // null where a component was forgotten
    std::vector<Ref<Component>> pendingWake_;
    std::vector<Ref<Component>> startQueue_;
    int constructionDepth_ = 0;
    std::size_t count_ = 0;
    std::size_t holes_ = 0;
};

}  // namespace host
