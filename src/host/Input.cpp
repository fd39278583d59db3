/*
 * Takes in a frame's platform events in two steps: BeginFrame stores them over the previous
 * frame's, then DeliverPointerEvents raises pointer events, moves and confirms, in that order.
 */
#include "host/Input.h"

namespace host {

void Input::BeginFrame(const PlatformEvents& events) {
    pending_ = events.pointer;
    pendingMoves_ = events.moves;
    pendingConfirms_ = events.confirms;
    backKeyDown_ = events.backKeyDown;
    typedText_ = events.text;
    backspaces_ = events.backspaces;
    submitKeyDown_ = events.submitKeyDown;
    pauseKeyDown_ = events.pauseKeyDown;
}

void Input::DeliverPointerEvents() {
    std::vector<PointerEvent> events;
    // Swapping empties the queue before listeners run, so a second call in the same frame repeats
    // nothing.
    events.swap(pending_);
    for (const PointerEvent& e : events) {
        // An unaimed touch has no place, so the last aimed position stays.
        if (e.aimed)
            pointerPosition_ = e.position;
        pointerDown_ = e.pressed;
        if (e.pressed) {
            pointerPressed.Raise(e);
        } else {
            pointerReleased.Raise(e);
        }
    }
    std::vector<NavigationMove> moves;
    moves.swap(pendingMoves_);
    for (NavigationMove move : moves)
        navigated.Raise(move);
    std::vector<bool> confirms;
    confirms.swap(pendingConfirms_);
    for (bool down : confirms)
        confirmed.Raise(down);
}

}  // namespace host
