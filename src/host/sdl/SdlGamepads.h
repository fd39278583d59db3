#pragma once
#include <map>

#include <SDL.h>

#include "host/HeldFinger.h"
#include "host/Input.h"

namespace host {

// The gamepads plugged in, opened through SDL's game controller API as they come and go (one
// plugged in while the game runs works at once). The south button held is the finger and
// presses the focused button, the right trigger pulled is the finger too; east is the back key
// and start the pause key; the D-pad and the left stick move the interface's focus; rumble goes
// to the gamepad used last.
class SdlGamepads {
  public:
    enum class Which { All, VirtualOnly };

    // SDL's game controller subsystem must be running; every gamepad present is opened, or only
    // those made with SDL's virtual joystick API (a scripted run, which a pad on the desk must
    // not disturb).
    explicit SdlGamepads(Which which = Which::All);
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // Adds what a gamepad event means to `out`; false for an event that is not a gamepad's.
    bool Handle(const SDL_Event& e, HeldFinger& finger, PlatformEvents& out);
    // Rumbles the gamepad used last (else the first connected) at a strength for phones' single
    // pulse; false when none is connected or it cannot rumble.
    bool Rumble(int milliseconds);
    std::size_t Count() const { return pads_.size(); }

  private:
    void Open(int deviceIndex);
    void Close(SDL_JoystickID id, HeldFinger& finger, PlatformEvents& out);
    void HandleButton(const SDL_ControllerButtonEvent& e, HeldFinger& finger, PlatformEvents& out);
    void HandleAxis(const SDL_ControllerAxisEvent& e, HeldFinger& finger, PlatformEvents& out);
    void HandleStick(const SDL_ControllerAxisEvent& e, PlatformEvents& out);
    void HandleTrigger(const SDL_ControllerAxisEvent& e, HeldFinger& finger, PlatformEvents& out);
    static NavigationMove DpadMove(Uint8 button);

    Which which_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    SDL_JoystickID lastUsed_ = -1;
    // Per pad and stick axis (true: the horizontal one): pushed past the step mark.
    std::map<std::pair<SDL_JoystickID, bool>, bool> sticksPushed_;
    std::map<SDL_JoystickID, bool> triggersPulled_;
};

}  // namespace host
