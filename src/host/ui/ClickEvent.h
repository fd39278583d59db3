#pragma once
#include <functional>

#include "host/Event.h"

namespace host {

// The listeners of a button's click: added and removed by code, called in the order added.
class ClickEvent {
  public:
    using Id = Event<>::Id;

    Id AddListener(std::function<void()> listener) { return event_.Subscribe(std::move(listener)); }
    void RemoveListener(Id id) { event_.Unsubscribe(id); }
    void RemoveAllListeners() { event_.Clear(); }
    void Invoke() { event_.Raise(); }
    std::size_t ListenerCount() const { return event_.ListenerCount(); }

  private:
    Event<> event_;
};

}  // namespace host
