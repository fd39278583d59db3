#pragma once
#include <vector>

#include <SDL.h>

namespace host {

// A gamepad made with SDL's virtual joystick API, for a script or a test to play with: every
// controller button and axis (joystick button i being controller button i), its rumbles kept.
// SDL maps it as a game controller, so the game reads it as it reads one on the desk. SDL's
// joystick subsystem must run while it is plugged in.
class VirtualGamepad {
  public:
    // Throws std::runtime_error when SDL cannot make one.
    VirtualGamepad();
    ~VirtualGamepad();
    VirtualGamepad(const VirtualGamepad&) = delete;
    VirtualGamepad& operator=(const VirtualGamepad&) = delete;

    // Each reaches the game at its next poll of SDL's events.
    void Set(SDL_GameControllerButton button, bool down);
    // A trigger's whole travel is the whole range of `value`: at rest SDL_JOYSTICK_AXIS_MIN.
    void SetAxis(SDL_GameControllerAxis axis, Sint16 value);
    void Unplug();
    bool Plugged() const { return joystick_ != nullptr; }
    // The strength of each rumble asked of it (the stronger motor's), in order.
    const std::vector<Uint16>& Rumbles() const { return rumbles_; }

  private:
    static int Rumble(void* self, Uint16 low, Uint16 high);

    SDL_Joystick* joystick_ = nullptr;
    std::vector<Uint16> rumbles_;
};

}  // namespace host
