/*
 * Parses the words after the console's `pad` into actions on one virtual gamepad and runs frames
 * so that the game sees them. Run picks the action by verb and argument count, turns names and
 * numbers into SDL controls and axis values, and passes them to Set, Press or Stick. Those reach
 * the gamepad through Pad, which throws while none is plugged in, so `attach` has to come before
 * them. Bad input surfaces as a ConsoleError.
 */
#include "host/sdl/PadCommand.h"

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include <SDL.h>

#include "host/Console.h"
#include "host/sdl/VirtualGamepad.h"

namespace host {
namespace {

constexpr const char* kUsage =
    "usage: pad attach|detach|status | press BUTTON | hold BUTTON SECONDS | down BUTTON | "
    "up BUTTON | stick X Y";
constexpr const char* kButtons =
    "south, east, west, north, start, select, guide, up, down, left, right, leftshoulder, "
    "rightshoulder, leftstick, rightstick, lefttrigger, righttrigger";

// A button, or a trigger worked as one (pulled all the way or let go).
struct Control {
    // When set, this wins and `trigger` is ignored; when empty, `trigger` names the axis to drive.
    std::optional<SDL_GameControllerButton> button;
    SDL_GameControllerAxis trigger = SDL_CONTROLLER_AXIS_INVALID;
};

Control ControlNamed(const std::string& name) {
    static const std::map<std::string, SDL_GameControllerButton> buttons{
        {"south", SDL_CONTROLLER_BUTTON_A},
        {"east", SDL_CONTROLLER_BUTTON_B},
        {"west", SDL_CONTROLLER_BUTTON_X},
        {"north", SDL_CONTROLLER_BUTTON_Y},
        {"start", SDL_CONTROLLER_BUTTON_START},
        {"select", SDL_CONTROLLER_BUTTON_BACK},
        {"guide", SDL_CONTROLLER_BUTTON_GUIDE},
        {"up", SDL_CONTROLLER_BUTTON_DPAD_UP},
        {"down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
        {"left", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
        {"right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
        {"leftshoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
        {"rightshoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
        {"leftstick", SDL_CONTROLLER_BUTTON_LEFTSTICK},
        {"rightstick", SDL_CONTROLLER_BUTTON_RIGHTSTICK}};
    if (const auto it = buttons.find(name); it != buttons.end())
        return {it->second};
    // Triggers are axes in SDL, not buttons, so they are missing from the map and come back with
    // an empty `button`.
    if (name == "lefttrigger")
        return {std::nullopt, SDL_CONTROLLER_AXIS_TRIGGERLEFT};
    if (name == "righttrigger")
        return {std::nullopt, SDL_CONTROLLER_AXIS_TRIGGERRIGHT};
    throw ConsoleError("pad: unknown button \"" + name + "\" (" + kButtons + ")");
}

Sint16 AxisValue(const std::string& text, const char* what) {
    return static_cast<Sint16>(Console::ParseNumber(text, what, -1, 1) * SDL_JOYSTICK_AXIS_MAX);
}

// The pad the script plays with, kept by the console's command for as long as the console runs.
class ScriptPad {
  public:
    ScriptPad(Console& console, std::function<bool()> readGamepads)
        : console_(console), readGamepads_(std::move(readGamepads)) {}

    // Each verb matches only with its exact argument count, so `press` without a button gets the
    // usage text. Names and numbers are converted before the pad is looked up, so a misspelt
    // button is reported even with no pad attached.
    void Run(const Console::Args& a) {
        const std::string verb = a.empty() ? "" : a[0];
        if (verb == "attach" && a.size() == 1)
            Attach();
        else if (verb == "detach" && a.size() == 1)
            Detach();
        else if (verb == "status" && a.size() == 1)
            PrintStatus();
        else if (verb == "press" && a.size() == 2)
            Press(ControlNamed(a[1]), 1);
        else if (verb == "hold" && a.size() == 3)
            Press(ControlNamed(a[1]), Frames(a[2]));
        else if ((verb == "down" || verb == "up") && a.size() == 2)
            Set(ControlNamed(a[1]), verb == "down");
        else if (verb == "stick" && a.size() == 3)
            Stick(AxisValue(a[1], "stick x"), AxisValue(a[2], "stick y"));
        else
            throw ConsoleError(kUsage);
    }

  private:
    // Rounds to the nearest whole frame but never below one, so `hold south 0` still keeps the
    // button down for a frame. The upper bound keeps the result within kMostFrames.
    static long long Frames(const std::string& seconds) {
        const double s = Console::ParseNumber(
            seconds, "seconds", 0,
            static_cast<double>(Console::kMostFrames) * Console::kFrameSeconds);
        return std::max(1LL, std::llround(s / Console::kFrameSeconds));
    }

    // Checks Plugged as well as null, because Detach leaves the unplugged object in place.
    VirtualGamepad& Pad() {
        if (!pad_ || !pad_->Plugged())
            throw ConsoleError("pad: no pad is attached (pad attach)");
        return *pad_;
    }

    void Attach() {
        if (pad_ && pad_->Plugged())
            throw ConsoleError("pad: a pad is attached already");
        // Asked before the pad is made, so that whatever reads gamepads is running when the new
        // device appears. An empty function means there is nothing to ask.
        if (readGamepads_ && !readGamepads_())
            throw ConsoleError("pad: this run cannot read gamepads");
        // The script's pad is played whether or not a window has the keyboard.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        // Turns the constructor's runtime_error into the error type the other `pad` failures use.
        // If it throws, pad_ keeps its former value.
        try {
            pad_ = std::make_unique<VirtualGamepad>();
        } catch (const std::runtime_error& e) {
            throw ConsoleError(std::string("pad: ") + e.what());
        }
        console_.RunFrames(1);
    }

    // Unplugs without resetting pad_, so `pad status` can still report the rumbles of a pad that
    // was pulled out; the next attach replaces the object and its count.
    void Detach() {
        Pad().Unplug();
        console_.RunFrames(1);
    }

    void PrintStatus() {
        const bool attached = pad_ && pad_->Plugged();
        console_.Print({{"pad",
                         {{"attached", attached},
                          {"rumbles", pad_ ? pad_->Rumbles().size() : std::size_t{0}}}}});
    }

    // Changes the state without running a frame, which lets a script combine several `down` and
    // `stick` commands before time moves on. A released trigger goes to the axis minimum, not to
    // 0, which would be the middle of its travel.
    void Set(const Control& control, bool down) {
        VirtualGamepad& pad = Pad();
        if (control.button)
            pad.Set(*control.button, down);
        else
            pad.SetAxis(control.trigger, down ? SDL_JOYSTICK_AXIS_MAX : SDL_JOYSTICK_AXIS_MIN);
    }

    // The frame after the release keeps two presses in a row apart: without it the second press
    // would begin before any frame had run with the button up.
    void Press(const Control& control, long long frames) {
        Set(control, true);
        console_.RunFrames(frames);
        Set(control, false);
        console_.RunFrames(1);
    }

    void Stick(Sint16 x, Sint16 y) {
        VirtualGamepad& pad = Pad();
        pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, x);
        pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTY, y);
    }

    Console& console_;
    std::function<bool()> readGamepads_;
    // Null until the first attach; afterwards it may hold an unplugged pad.
    std::unique_ptr<VirtualGamepad> pad_;
};

}  // namespace

void PadCommand::Register(Console& console, std::function<bool()> readGamepads) {
    // Shared because std::function needs a copyable callable and ScriptPad, owning a unique_ptr,
    // is not one; copies of the command thus work the same pad.
    auto pad = std::make_shared<ScriptPad>(console, std::move(readGamepads));
    console.AddCommand("pad", [pad](const Console::Args& args) { pad->Run(args); });
}

}  // namespace host
