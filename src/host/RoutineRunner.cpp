/*
 * Runs coroutines from their first step to the destruction of their frames, keeping each in a map
 * by id. A routine runs until it awaits something; the awaitable finds the runner through the
 * promise and stores a wait there, which a later ResumeWaiting or ResumeEndOfFrame pass reads. A
 * routine that ends is erased and wakes the parent waiting on it. A resumed routine can start or
 * stop others, so the passes work from copied ids.
 */
#include "host/RoutineRunner.h"

#include <functional>
#include <vector>

#include <spdlog/spdlog.h>

#include "host/Component.h"
#include "host/Object.h"

namespace host {

// Logs the exception and swallows it: the coroutine then reaches its final suspend point, counts
// as done and wakes its parent like one that ended normally.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        spdlog::error("routine {} ended by an exception: {}", id, e.what());
    } catch (...) {
        spdlog::error("routine {} ended by an unknown exception", id);
    }
}

// Returning false lets the parent run on without suspending; with no runner set, the child's body
// never starts.
bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    RoutineRunner* runner = parent.promise().runner;
    if (!runner)
        return false;
    return runner->StartChild(parent, std::move(child));
}

namespace detail {
bool SuspendOn(Routine::Handle routine, RoutineWait wait) {
    RoutineRunner* runner = routine.promise().runner;
    return runner ? runner->Suspend(routine, std::move(wait)) : false;
}
}  // namespace detail

RoutineRunner::~RoutineRunner() {
    StopEverything();
}

RoutineRunner::Entry* RoutineRunner::Register(const Component* owner, Routine routine,
                                              std::uint64_t parent) {
    // The runner now owns the frame; without Release the Routine's destructor would destroy it on
    // return.
    Routine::Handle handle = routine.Release();
    if (!handle)
        return nullptr;
    Entry entry;
    entry.id = ++lastId_;
    entry.owner = owner;
    entry.hasOwner = owner != nullptr;
    if (owner)
        entry.ownerToken = owner->LifetimeToken();
    entry.handle = handle;
    entry.parent = parent;
    handle.promise().runner = this;
    handle.promise().id = entry.id;
    return &entries_.emplace(entry.id, std::move(entry)).first->second;
}

RoutineHandle RoutineRunner::Start(const Component* owner, Routine routine) {
    Entry* entry = Register(owner, std::move(routine), 0);
    if (!entry)
        return {};
    // Copied first: if the routine ends inside Resume, its entry is erased and the pointer
    // dangles.
    const std::uint64_t id = entry->id;
    Resume(id);
    return RoutineHandle{entries_.count(id) ? id : 0};
}

bool RoutineRunner::StartChild(Routine::Handle parent, Routine child) {
    const std::uint64_t parentId = parent.promise().id;
    auto parentEntry = entries_.find(parentId);
    const Component* owner = parentEntry != entries_.end() ? parentEntry->second.owner : nullptr;
    Entry* entry = Register(owner, std::move(child), parentId);
    if (!entry)
        return false;
    const std::uint64_t childId = entry->id;
    RoutineWait wait = detail::MakeWait(RoutineWait::Kind::Child);
    wait.child = childId;
    parent.promise().wait = std::move(wait);
    Resume(childId);
    // A child that ended without waiting lets the parent go on at once.
    if (!entries_.count(childId)) {
        parent.promise().wait = {};
        return false;
    }
    return true;
}

bool RoutineRunner::Suspend(Routine::Handle routine, RoutineWait wait) {
    wait.sinceFrame = time_.frameCount;
    // The awaitable stored a duration; adding the clock makes it a target, so 2.5 seconds awaited
    // at time 10 become 12.5.
    if (wait.kind == RoutineWait::Kind::GameSeconds)
        wait.until += time_.time;
    if (wait.kind == RoutineWait::Kind::RealSeconds)
        wait.until += time_.unscaledTime;
    routine.promise().wait = std::move(wait);
    return true;
}

void RoutineRunner::Resume(std::uint64_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end() || it->second.stopped)
        return;
    Entry& entry = it->second;
    // Cleared before resuming, since the body may record its next wait before resume() returns.
    entry.handle.promise().wait = {};
    entry.running = true;
    entry.handle.resume();
    // The map is node-based: `entry` survives other routines starting or ending meanwhile.
    entry.running = false;
    if (entry.stopped || entry.handle.done())
        Finish(id);
}

void RoutineRunner::Finish(std::uint64_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end())
        return;
    const bool stopped = it->second.stopped;
    Erase(id);
    if (stopped)
        return;
    // The parent waiting on this child resumes in the same frame.
    for (auto& [otherId, other] : entries_) {
        const RoutineWait& w = other.handle.promise().wait;
        // A parent still running is inside StartChild, which lets it go on by itself; resuming it
        // here too would run it twice.
        if (w.kind == RoutineWait::Kind::Child && w.child == id && !other.running) {
            Resume(otherId);
            // Resume may erase entries, so the loop must not touch its iterator again.
            break;
        }
    }
}

void RoutineRunner::Erase(std::uint64_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end())
        return;
    Routine::Handle handle = it->second.handle;
    // Taken off the map before the frame dies, so destructors of its locals that call the runner
    // no longer find it.
    entries_.erase(it);
    handle.destroy();
}

void RoutineRunner::Stop(RoutineHandle handle) {
    auto it = entries_.find(handle.id);
    if (it == entries_.end())
        return;
    // A frame must not be destroyed while its own code runs, so it is only marked and Resume
    // finishes it.
    if (it->second.running) {
        it->second.stopped = true;  // ends at its next wait
    } else {
        Erase(handle.id);
    }
}

void RoutineRunner::StopAll(const Component* owner) {
    std::vector<std::uint64_t> ids;
    for (const auto& [id, entry] : entries_) {
        if (entry.owner == owner)
            ids.push_back(id);
    }
    for (std::uint64_t id : ids)
        Stop(RoutineHandle{id});
}

void RoutineRunner::StopEverything() {
    while (!entries_.empty())
        Erase(entries_.begin()->first);
}

bool RoutineRunner::OwnerGone(const Entry& entry) const {
    // An empty token also reads as expired, so hasOwner keeps ownerless routines alive.
    return entry.hasOwner && entry.ownerToken.expired();
}

bool RoutineRunner::IsDue(const Entry& entry) const {
    const RoutineWait& w = entry.handle.promise().wait;
    if (time_.frameCount <= w.sinceFrame)
        return false;
    switch (w.kind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::GameSeconds:
            // The small tolerance keeps rounding in the clock from delaying a wait by a frame.
            return time_.time >= w.until - 1e-9;
        case RoutineWait::Kind::RealSeconds:
            return time_.unscaledTime >= w.until - 1e-9;
        case RoutineWait::Kind::Predicate:
            return w.predicate && w.predicate();
        // Child waits end through Finish and EndOfFrame waits through ResumeEndOfFrame, so neither
        // is due here.
        default:
            return false;
    }
}

// Resumes, once each, the routines chosen when the pass begins, as far as they are still there
// and due; routines started or re-suspended during the pass wait for the next one.
void RoutineRunner::ResumeChosen(const std::function<bool(const Entry&)>& chosen,
                                 const std::function<bool(const Entry&)>& due) {
    std::vector<std::uint64_t> ids;
    ids.reserve(entries_.size());
    for (const auto& [id, entry] : entries_) {
        if (chosen(entry))
            ids.push_back(id);
    }
    for (std::uint64_t id : ids) {
        auto it = entries_.find(id);
        if (it == entries_.end() || it->second.running)
            continue;
        if (OwnerGone(it->second)) {
            Erase(id);
            continue;
        }
        if (due(it->second))
            Resume(id);
    }
}

void RoutineRunner::ResumeWaiting() {
    ResumeChosen([](const Entry&) { return true; }, [this](const Entry& e) { return IsDue(e); });
}

void RoutineRunner::ResumeEndOfFrame() {
    ResumeChosen(
        [](const Entry& e) {
            // IsDue's frame check does not apply to this pass, so a wait begun earlier in a frame
            // can end in that same frame.
            return e.handle.promise().wait.kind == RoutineWait::Kind::EndOfFrame;
        },
        [](const Entry&) { return true; });
}

}  // namespace host
