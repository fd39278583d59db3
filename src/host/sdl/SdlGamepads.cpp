/*
 * Keeps the connected SDL gamepads open and translates their events into finger holds, focus moves
 * and key presses. Handle sorts each event: device events open or close a pad, while buttons and
 * axes go to their own handlers, which ignore pads not in pads_. Sticks and triggers remember
 * whether they are pushed, so a stream of axis values becomes single steps and holds. Input also
 * records the pad used last, which Rumble prefers.
 */
#include "host/sdl/SdlGamepads.h"

#include <cstdlib>

#include <spdlog/spdlog.h>

namespace host {
namespace {
// About three quarters of SDL's 0xFFFF maximum, used for both motors.
constexpr Uint16 kRumbleStrength = 0xC000;
// A stick steps the focus once when pushed past the first mark and again only after it has come
// back inside the second, so one push is one step.
constexpr Sint16 kStickPush = 16000;
// For example 15999 does nothing, 16000 steps, 9000 still counts as pushed, and 8000 readies the
// stick for the next step.
constexpr Sint16 kStickRest = 8000;
// A trigger (0 to 32767) holds the finger from past half its travel until it is nearly let go,
// so that a trigger resting lightly under the finger does not flicker the touch.
constexpr Sint16 kTriggerPulled = 16000;
// For example 16000 pulls, 7000 keeps holding, and 6000 lets go.
constexpr Sint16 kTriggerLetGo = 6000;
}  // namespace

SdlGamepads::SdlGamepads(Which which) : which_(which) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        Open(i);
}

// Close erases the pads it closes, so none is closed a second time here.
SdlGamepads::~SdlGamepads() {
    for (const auto& [id, pad] : pads_)
        SDL_GameControllerClose(pad);
}

// SDL also announces the gamepads present at start as added, so opening is idempotent.
void SdlGamepads::Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex))
        return;
    if (which_ == Which::VirtualOnly && !SDL_JoystickIsVirtual(deviceIndex))
        return;
    // A device index shifts as pads come and go, so pads are stored by instance ID, which later
    // button, axis and removal events carry.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // SDL counts repeated opens of one device; skipping known pads keeps one open to match the one
    // close. Negative IDs are kept out too, which leaves -1 free to mean no pad in lastUsed_.
    if (id < 0 || pads_.count(id) != 0)
        return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        spdlog::warn("gamepad {} cannot be opened: {}", deviceIndex, SDL_GetError());
        return;
    }
    pads_[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    spdlog::info("gamepad connected: {}", name ? name : "unnamed");
}

void SdlGamepads::Close(SDL_JoystickID id, HeldFinger& finger, PlatformEvents& out) {
    const auto it = pads_.find(id);
    if (it == pads_.end())
        return;
    // A pad pulled out while held may send no release, so both of its possible holds are let go
    // here, before its state is forgotten.
    finger.Let(HeldFinger::Source::Gamepad, id, out);
    finger.Let(HeldFinger::Source::GamepadTrigger, id, out);
    SDL_GameControllerClose(it->second);
    pads_.erase(it);
    std::erase_if(sticksPushed_, [id](const auto& stick) { return stick.first.first == id; });
    triggersPulled_.erase(id);
    if (lastUsed_ == id)
        lastUsed_ = -1;
    spdlog::info("gamepad disconnected");
}

bool SdlGamepads::Handle(const SDL_Event& e, HeldFinger& finger, PlatformEvents& out) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // `which` is a device index in the added event but an instance ID in the removed one,
            // so Open and Close take different kinds of number.
            Open(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Close(e.cdevice.which, finger, out);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            HandleButton(e.cbutton, finger, out);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            HandleAxis(e.caxis, finger, out);
            return true;
        default:
            return false;
    }
}

void SdlGamepads::HandleButton(const SDL_ControllerButtonEvent& e, HeldFinger& finger,
                               PlatformEvents& out) {
    if (pads_.count(e.which) == 0)
        return;
    const bool down = e.state == SDL_PRESSED;
    if (down)
        lastUsed_ = e.which;
    // SDL names the buttons by position: A is the south one, B the east one.
    switch (e.button) {
        case SDL_CONTROLLER_BUTTON_A:
            if (down)
                finger.Hold(HeldFinger::Source::Gamepad, e.which, out);
            else
                finger.Let(HeldFinger::Source::Gamepad, e.which, out);
            // Both edges are queued in order, true for down and false for up, so a press and
            // release within one poll are both kept.
            out.confirms.push_back(down);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            if (down)
                out.moves.push_back(DpadMove(e.button));
            break;
        case SDL_CONTROLLER_BUTTON_B:
            // Joined with or, so the button's release in the same poll does not wipe out its
            // press.
            out.backKeyDown = out.backKeyDown || down;
            break;
        case SDL_CONTROLLER_BUTTON_START:
            out.pauseKeyDown = out.pauseKeyDown || down;
            break;
        default:
            break;
    }
}

NavigationMove SdlGamepads::DpadMove(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return NavigationMove::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return NavigationMove::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return NavigationMove::Left;
        // HandleButton passes only the four D-pad buttons, so what is left here is right.
        default:
            return NavigationMove::Right;
    }
}

void SdlGamepads::HandleAxis(const SDL_ControllerAxisEvent& e, HeldFinger& finger,
                             PlatformEvents& out) {
    if (pads_.count(e.which) == 0)
        return;
    // The left trigger falls through to HandleStick, which drops every axis but the left stick's
    // two.
    if (e.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
        HandleTrigger(e, finger, out);
    else
        HandleStick(e, out);
}

// The trigger is the finger only: it presses no button, as a touch on the night presses none.
void SdlGamepads::HandleTrigger(const SDL_ControllerAxisEvent& e, HeldFinger& finger,
                                PlatformEvents& out) {
    // A pad's first trigger event creates the entry as false, that is, not pulled.
    bool& pulled = triggersPulled_[e.which];
    const bool nowPulled = pulled ? e.value > kTriggerLetGo : e.value >= kTriggerPulled;
    if (nowPulled == pulled)
        return;
    pulled = nowPulled;
    if (pulled) {
        lastUsed_ = e.which;
        finger.Hold(HeldFinger::Source::GamepadTrigger, e.which, out);
    } else {
        finger.Let(HeldFinger::Source::GamepadTrigger, e.which, out);
    }
}

void SdlGamepads::HandleStick(const SDL_ControllerAxisEvent& e, PlatformEvents& out) {
    const bool horizontal = e.axis == SDL_CONTROLLER_AXIS_LEFTX;
    if (!horizontal && e.axis != SDL_CONTROLLER_AXIS_LEFTY)
        return;
    // Each axis has its own flag, so a diagonal push can give one horizontal and one vertical
    // step.
    bool& pushed = sticksPushed_[{e.which, horizontal}];
    const int value = e.value;
    if (pushed) {
        // No step is made while pushed, even if the stick swings to the other side: going from
        // -20000 straight to 20000 gives nothing until a value within the rest mark arrives.
        pushed = std::abs(value) > kStickRest;
        return;
    }
    if (std::abs(value) < kStickPush)
        return;
    pushed = true;
    lastUsed_ = e.which;
    if (horizontal)
        out.moves.push_back(value < 0 ? NavigationMove::Left : NavigationMove::Right);
    else
        out.moves.push_back(value < 0 ? NavigationMove::Up : NavigationMove::Down);
}

// Falls back to the lowest instance ID when no pad has been used yet or the last one was
// unplugged.
bool SdlGamepads::Rumble(int milliseconds) {
    auto it = pads_.find(lastUsed_);
    if (it == pads_.end())
        it = pads_.begin();
    if (it == pads_.end())
        return false;
    return SDL_GameControllerRumble(it->second, kRumbleStrength, kRumbleStrength,
                                    static_cast<Uint32>(milliseconds)) == 0;
}

}  // namespace host
