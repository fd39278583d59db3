#pragma once
#include <functional>

namespace host {

class Console;

// The console's `pad`: plugs in a virtual gamepad and works its buttons, triggers and left stick
// from the script, so that a run is played by pad through the very path a pad on the desk takes
// (SDL's events, the platform's gamepads, the finger they hold).
//   pad attach | pad detach            plug it in or pull it out; then one frame
//   pad press BUTTON                   down for one frame, up, then one frame
//   pad hold BUTTON SECONDS            down for SECONDS, up, then one frame
//   pad down BUTTON | pad up BUTTON    down or up from the next frame on
//   pad stick X Y                      the left stick (-1 to 1 each, y down) from the next frame on
//   pad status                         prints {"pad":{"attached":…,"rumbles":N}}
// BUTTON is south, east, west, north, start, select, guide, up, down, left, right,
// leftshoulder, rightshoulder, leftstick, rightstick, lefttrigger or righttrigger.
class PadCommand {
  public:
    // `readGamepads` is called before the first pad is plugged in, for a platform that reads
    // gamepads only when asked (the headless one); false from it refuses `pad attach`.
    static void Register(Console& console, std::function<bool()> readGamepads = {});
};

}  // namespace host
