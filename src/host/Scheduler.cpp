/*
 * Keeps delayed calls in one list and runs those whose game time has come. Schedule appends an
 * entry, Cancel only flags entries, and RunDue runs the due ones and finally erases the flagged
 * ones. A running call may itself schedule or cancel, so RunDue remembers sequence numbers and
 * looks each entry up again, not trusting pointers into the list.
 */
#include "host/Scheduler.h"

#include <algorithm>

#include "host/Component.h"

namespace host {

void Scheduler::Schedule(const Component* owner, const std::string& name, float delaySeconds,
                         float repeatSeconds, std::function<void()> call) {
    entries_.push_back({++lastSequence_, owner,
                        owner ? owner->LifetimeToken() : std::weak_ptr<const void>{}, name,
                        time_.time + std::max(0.0f, delaySeconds), repeatSeconds, time_.frameCount,
                        std::move(call)});
}

void Scheduler::Cancel(const Component* owner) {
    for (auto& e : entries_) {
        if (e.owner == owner)
            e.cancelled = true;
    }
}

void Scheduler::Cancel(const Component* owner, const std::string& name) {
    for (auto& e : entries_) {
        if (e.owner == owner && e.name == name)
            e.cancelled = true;
    }
}

bool Scheduler::IsScheduled(const Component* owner, const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.cancelled && e.owner == owner && e.name == name;
    });
}

Scheduler::Entry* Scheduler::FindEntry(std::uint64_t sequence) {
    for (auto& e : entries_) {
        if (e.sequence == sequence)
            return &e;
    }
    return nullptr;
}

void Scheduler::RunDue() {
    std::vector<std::pair<double, std::uint64_t>> due;
    for (const auto& e : entries_) {
        if (!e.cancelled && e.scheduledFrame < time_.frameCount && e.due <= time_.time + 1e-9) {
            due.emplace_back(e.due, e.sequence);
        }
    }
    // Pairs compare by due time first and by sequence second, so calls due at the same moment run
    // in the order they were scheduled.
    std::sort(due.begin(), due.end());
    for (const auto& [when, sequence] : due) {
        Entry* e = FindEntry(sequence);
        if (!e || e->cancelled)
            continue;
        if (e->owner && e->ownerToken.expired()) {
            e->cancelled = true;
            continue;
        }
        std::function<void()> call = e->call;  // the call may schedule more and move entries
        if (e->repeatSeconds > 0) {
            // Counted from the due time, not from now, so lateness does not add up: due at 2.0 and
            // repeating every 0.5, a call run at 2.3 is next due at 2.5.
            e->due += e->repeatSeconds;
        } else {
            e->cancelled = true;
        }
        call();
    }
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

}  // namespace host
