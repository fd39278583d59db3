#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/Time.h"
#include "host/fwd.h"

namespace host {

// Delayed calls by name, in game time: each belongs to a component and is cancelled with it.
// A call never runs in the frame it was scheduled; due calls run in the order they fall due.
class Scheduler {
  public:
    explicit Scheduler(const Time& time) : time_(time) {}

    void Schedule(const Component* owner, const std::string& name, float delaySeconds,
                  float repeatSeconds, std::function<void()> call);
    void Cancel(const Component* owner);
    void Cancel(const Component* owner, const std::string& name);
    bool IsScheduled(const Component* owner, const std::string& name) const;
    void RunDue();
    std::size_t Count() const { return entries_.size(); }

  private:
    struct Entry {
        std::uint64_t sequence;
        const Component* owner;
        std::weak_ptr<const void> ownerToken;
        std::string name;
        double due;
        float repeatSeconds;  // <= 0: runs once
        std::int64_t scheduledFrame;
        std::function<void()> call;
        bool cancelled = false;
    };
    Entry* FindEntry(std::uint64_t sequence);

    const Time& time_;
    std::vector<Entry> entries_;
    std::uint64_t lastSequence_ = 0;
};

}  // namespace host
