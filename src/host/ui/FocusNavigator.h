#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "host/Input.h"
#include "host/Object.h"
#include "host/fwd.h"

namespace host {

class Button;

// The keys' and pads' way through the interface. The candidates are the buttons a press could
// reach now (interactable, navigable, hit at their centre), so a dialog or an advertisement on
// top keeps the focus among its own buttons. The first move only shows the focus, on the button
// marked to be focused first or else the first in reading order; the next ones step to the
// nearest button within 45 degrees of that way (Tab and Shift+Tab in reading order, round). The
// confirm key presses the focused button and clicks it when it comes up over the same button, as a
// finger's press and release do. Using the pointer hides the focus. A focused button that can no
// longer be reached hands the focus to the first one that can (a dialog's), and takes it back
// once reachable again; while nothing can be reached (a panel fading between two states) it
// keeps the focus.
class FocusNavigator {
  public:
    explicit FocusNavigator(Engine& engine) : engine_(&engine) {}

    void Move(NavigationMove move);
    // `typing` is true while an input field has the keyboard: its keys are the field's then.
    void Confirm(bool down, bool typing);
    void PointerUsed();
    // The button that shows the focus, or null while the focus is hidden or nothing can take it.
    Button* Focused();

    // The buttons the focus can reach now, in reading order (top to bottom, then left to right).
    static std::vector<Button*> Candidates(const Engine& engine);
    // From `from`, the nearest candidate in the direction, or null.
    static Button* Nearest(const std::vector<Button*>& candidates, const Button& from,
                           NavigationMove move);

  private:
    Engine* engine_;
    Ref<Button> focused_;
    Ref<Button> pressed_;
    // Where the focus was before a dialog took it: it goes back there once it can.
    Ref<Button> returnTo_;
    bool shown_ = false;
};

}  // namespace host
