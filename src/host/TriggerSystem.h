#pragma once
#include <cstddef>
#include <utility>
#include <vector>

#include "host/Object.h"
#include "host/fwd.h"

namespace host {

// Finds which trigger volumes touch, once a frame, and tells the components of both objects
// when a contact begins or ends. Volumes leave the detection the moment they are disabled, and
// their contacts go with them silently.
class TriggerSystem {
  public:
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void DetectContacts();
    std::size_t VolumeCount() const { return volumes_.size(); }
    std::size_t ContactCount() const { return contacts_.size(); }

  private:
    using Pair = std::pair<Collider*, Collider*>;  // ordered by address
    std::vector<Pair> FindOverlaps();
    void Deliver(const std::vector<Pair>& pairs, bool begin);
    bool IsLive(const Collider* collider) const;

    std::vector<Collider*> volumes_;
    std::vector<Pair> contacts_;  // sorted
};

}  // namespace host
