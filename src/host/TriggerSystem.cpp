#include "host/TriggerSystem.h"

#include <algorithm>
#include <iterator>

#include "host/Collider.h"
#include "host/GameObject.h"

namespace host {

void TriggerSystem::Add(Collider& collider) {
    if (std::find(volumes_.begin(), volumes_.end(), &collider) == volumes_.end()) {
        volumes_.push_back(&collider);
    }
}

void TriggerSystem::Remove(Collider& collider) {
    std::erase(volumes_, &collider);
    std::erase_if(contacts_,
                  [&](const Pair& p) { return p.first == &collider || p.second == &collider; });
}

std::vector<TriggerSystem::Pair> TriggerSystem::FindOverlaps() {
    struct Span {
        WorldShape shape;
        Collider* collider;
        float minX() const { return shape.bounds.min.x; }
    };
    std::vector<Span> spans;
    spans.reserve(volumes_.size());
    for (Collider* c : volumes_)
        spans.push_back({c->ComputeWorldShape(), c});
    // Sweep along x: only volumes whose x ranges meet need the exact test.
    std::sort(spans.begin(), spans.end(),
              [](const Span& a, const Span& b) { return a.minX() < b.minX(); });
    std::vector<Pair> overlaps;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const float maxX = spans[i].shape.bounds.max.x;
        for (std::size_t j = i + 1; j < spans.size() && spans[j].minX() <= maxX; ++j) {
            Collider* a = spans[i].collider;
            Collider* b = spans[j].collider;
            if (&a->gameObject() == &b->gameObject())
                continue;
            if (spans[i].shape.Overlaps(spans[j].shape))
                overlaps.push_back(a < b ? Pair{a, b} : Pair{b, a});
        }
    }
    std::sort(overlaps.begin(), overlaps.end());
    return overlaps;
}

void TriggerSystem::DetectContacts() {
    std::vector<Pair> now = FindOverlaps();
    std::vector<Pair> ended, begun;
    std::set_difference(contacts_.begin(), contacts_.end(), now.begin(), now.end(),
                        std::back_inserter(ended));
    std::set_difference(now.begin(), now.end(), contacts_.begin(), contacts_.end(),
                        std::back_inserter(begun));
    contacts_ = std::move(now);
    Deliver(ended, false);
    Deliver(begun, true);
}

namespace {

// Every woken component of the volume's object hears the contact, as long as the object stays
// active and both volumes live through the earlier callbacks.
void Tell(Collider& self, Collider& other, bool begin) {
    std::vector<Ref<Component>> listeners;
    for (const auto& c : self.gameObject().Components())
        listeners.emplace_back(c.get());
    for (auto& listener : listeners) {
        Component* c = listener.Get();
        if (!c || !self.gameObject().ActiveInHierarchy())
            continue;
        if (begin) {
            c->OnTriggerEnter(other);
        } else {
            c->OnTriggerExit(other);
        }
    }
}

}  // namespace

bool TriggerSystem::IsLive(const Collider* collider) const {
    return std::find(volumes_.begin(), volumes_.end(), collider) != volumes_.end();
}

void TriggerSystem::Deliver(const std::vector<Pair>& pairs, bool begin) {
    // Destroys are deferred to the end of the frame, so the pointers stay valid here; a volume
    // disabled by an earlier callback hears nothing more.
    for (const auto& [a, b] : pairs) {
        if (IsLive(a) && IsLive(b))
            Tell(*a, *b, begin);
        if (IsLive(a) && IsLive(b))
            Tell(*b, *a, begin);
    }
}

}  // namespace host
