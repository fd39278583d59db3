/*
 * Holds one frame's input: BeginFrame stores key and text state and queues pointer events, which
 * DeliverPointerEvents later raises in order.
 */
#include "host/Input.h"

namespace host {

void Input::BeginFrame(const PlatformEvents& events) {
    pending_ = events.pointer;
    backKeyDown_ = events.backKeyDown;
    typedText_ = events.text;
    backspaces_ = events.backspaces;
    submitKeyDown_ = events.submitKeyDown;
    pauseKeyDown_ = events.pauseKeyDown;
}

void Input::DeliverPointerEvents() {
    std::vector<PointerEvent> events;
    // The queue is emptied before any listener runs, so a nested call cannot deliver an event
    // twice.
    events.swap(pending_);
    for (const PointerEvent& e : events) {
        // An unaimed press has no place, so the last aimed position stays.
        if (e.aimed)
            pointerPosition_ = e.position;
        pointerDown_ = e.pressed;
        if (e.pressed) {
            pointerPressed.Raise(e);
        } else {
            pointerReleased.Raise(e);
        }
    }
}

}  // namespace host
