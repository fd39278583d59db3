#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "host/Routine.h"
#include "host/Time.h"
#include "host/fwd.h"

namespace host {

// Keeps every running routine with its owner and resumes each at the frame point its wait names:
// time, frames and predicates in ResumeWaiting (frame step 6), end of frame in ResumeEndOfFrame
// (step 11). A routine never resumes in the frame it started waiting, and never after its owner
// is gone.
class RoutineRunner {
  public:
    explicit RoutineRunner(const Time& time) : time_(time) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    RoutineHandle Start(const Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    void StopEverything();

    void ResumeWaiting();
    void ResumeEndOfFrame();
    std::size_t RunningCount() const { return entries_.size(); }
    bool IsRunning(RoutineHandle handle) const { return entries_.count(handle.id) != 0; }

    // Called by the awaitables: records the wait; false means "do not suspend".
    bool Suspend(Routine::Handle routine, RoutineWait wait);
    bool StartChild(Routine::Handle parent, Routine child);

  private:
    struct Entry {
        std::uint64_t id = 0;
        const Component* owner = nullptr;
        std::weak_ptr<const void> ownerToken;
        bool hasOwner = false;
        Routine::Handle handle;
        std::uint64_t parent = 0;
        bool running = false;
        bool stopped = false;
    };

    Entry* Register(const Component* owner, Routine routine, std::uint64_t parent);
    void Resume(std::uint64_t id);
    void Finish(std::uint64_t id);
    void Erase(std::uint64_t id);
    bool IsDue(const Entry& entry) const;
    void ResumeChosen(const std::function<bool(const Entry&)>& chosen,
                      const std::function<bool(const Entry&)>& due);
    bool OwnerGone(const Entry& entry) const;

    const Time& time_;
    std::map<std::uint64_t, Entry> entries_;
    std::uint64_t lastId_ = 0;
};

}  // namespace host
