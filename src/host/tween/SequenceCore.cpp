#include "host/tween/SequenceCore.h"

#include <algorithm>

namespace host {

void SequenceCore::Append(std::shared_ptr<TweenCore> child) {
    Place(end_, std::move(child));
}

void SequenceCore::Join(std::shared_ptr<TweenCore> child) {
    Place(lastStart_, std::move(child));
}

void SequenceCore::Insert(double atSeconds, std::shared_ptr<TweenCore> child) {
    Place(std::max(atSeconds, 0.0), std::move(child));
}

void SequenceCore::AppendInterval(double seconds) {
    end_ += std::max(seconds, 0.0);
    durationSeconds = end_;
}

void SequenceCore::Place(double start, std::shared_ptr<TweenCore> child) {
    if (!child || child.get() == this)
        return;
    child->inSequence = true;
    end_ = std::max(end_, start + child->EstimatedSpan());
    lastStart_ = start;
    durationSeconds = end_;
    const auto after = std::upper_bound(children_.begin(), children_.end(), start,
                                        [](double s, const Child& c) { return s < c.start; });
    children_.insert(after, Child{start, std::move(child)});
}

// Children run in order of their start times; each receives the part of [from, to] that falls
// after its own start, so one that starts exactly where the last update ended is not skipped.
void SequenceCore::Seek(double legSeconds, bool forward) {
    (void)forward;
    if (legSeconds < position_)
        ReplayFromStart();
    const double from = position_;
    position_ = legSeconds;
    const std::uint64_t generation = Generation();
    for (std::size_t i = 0; i < children_.size(); ++i) {
        const Child child = children_[i];  // a callback may add children
        if (child.start > legSeconds)
            break;
        if (!child.core->IsActive())
            continue;
        child.core->Step(legSeconds - std::max(from, child.start));
        if (!StillRunning(generation))
            return;
    }
}

void SequenceCore::BeginLeg(bool forward) {
    (void)forward;
    if (anyLegBegun_)
        ReplayFromStart();
    anyLegBegun_ = true;
}

void SequenceCore::ApplyStart() {
    ReplayFromStart();
}

// Later children go back first, so a property changed by several children ends at the value the
// first of them started from.
void SequenceCore::ReplayFromStart() {
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
        it->core->ResetForReplay();
    position_ = 0;
}

void SequenceCore::ForEachChild(const std::function<void(TweenCore&)>& visit) {
    for (const Child& child : children_)
        visit(*child.core);
}

void SequenceCore::Release() {
    TweenCore::Release();
    for (const Child& child : children_)
        child.core->Release();
    children_.clear();
}

}  // namespace host
