#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "host/Event.h"

namespace host {

// One pointer press or release, in screen pixels with the origin at the top left.
struct PointerEvent {
    glm::vec2 position{0.0f};
    bool pressed = true;
    // False for a key or gamepad button held as the finger: it touches the whole screen, as the
    // night needs, but no button or field of the interface, having no place on it.
    bool aimed = true;
};

// A step of the interface's focus: arrow keys, a pad's D-pad or stick (the four directions),
// Tab and Shift+Tab (the next and the previous in reading order).
enum class NavigationMove { Up, Down, Left, Right, Next, Previous };

// What the platform reports for one frame.
struct PlatformEvents {
    std::vector<PointerEvent> pointer;  // in the order they happened
    bool backKeyDown = false;
    std::optional<bool> focus;  // focus gained (true) or lost (false)
    std::optional<bool> pause;  // application paused (true) or resumed (false)
    bool quit = false;
    std::string text;  // typed text, pasted text included
    int backspaces = 0;
    bool submitKeyDown = false;         // Enter, or the on-screen keyboard's done key
    bool pauseKeyDown = false;          // a key or button that asks to pause (P, a gamepad's start)
    std::vector<NavigationMove> moves;  // in the order they happened
    // The key or button that presses the focused button (Enter, Space, a pad's south button)
    // went down (true) or up (false), in order. The same keys also hold the finger.
    std::vector<bool> confirms;
};

// The whole-screen pointer and the back key. Press and release events reach the subscribers in
// the frame they happen, whatever interface lies under the pointer; so do the focus moves and
// the confirm key, after the pointer's events.
class Input {
  public:
    Event<const PointerEvent&> pointerPressed;
    Event<const PointerEvent&> pointerReleased;
    Event<NavigationMove> navigated;
    Event<bool> confirmed;  // down (true) or up (false)

    bool GetBackKeyDown() const { return backKeyDown_; }
    // Takes this frame's back press for the caller: for the rest of the frame nothing else sees
    // it (an advertisement that a back press closes leaves the scene under it as it was).
    bool TakeBackKeyDown() {
        const bool down = backKeyDown_;
        backKeyDown_ = false;
        return down;
    }
    bool IsPointerDown() const { return pointerDown_; }
    glm::vec2 PointerPosition() const { return pointerPosition_; }
    const std::string& TypedText() const { return typedText_; }
    int Backspaces() const { return backspaces_; }
    bool GetSubmitKeyDown() const { return submitKeyDown_; }
    // The pause key went down this frame.
    bool GetPauseKeyDown() const { return pauseKeyDown_; }

    void BeginFrame(const PlatformEvents& events);
    void DeliverPointerEvents();

  private:
    std::vector<PointerEvent> pending_;
    std::vector<NavigationMove> pendingMoves_;
    std::vector<bool> pendingConfirms_;
    bool backKeyDown_ = false;
    bool pointerDown_ = false;
    glm::vec2 pointerPosition_{0.0f};
    std::string typedText_;
    int backspaces_ = 0;
    bool submitKeyDown_ = false;
    bool pauseKeyDown_ = false;
};

}  // namespace host
