#include "host/sdl/VirtualGamepad.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace host {

VirtualGamepad::VirtualGamepad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = "Virtual gamepad";
    desc.userdata = this;
    desc.Rumble = &VirtualGamepad::Rumble;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0)
        throw std::runtime_error(std::string("cannot make a virtual gamepad: ") + SDL_GetError());
    // The device's own handle, through which its buttons are set.
    joystick_ = SDL_JoystickOpen(index);
    if (!joystick_) {
        const std::string error = SDL_GetError();
        SDL_JoystickDetachVirtual(index);
        throw std::runtime_error("cannot open the virtual gamepad: " + error);
    }
    // SDL maps each virtual axis over its whole range, so a trigger's rest is the lowest value;
    // left at 0 it would read as pulled half-way.
    for (SDL_GameControllerAxis trigger :
         {SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT})
        SetAxis(trigger, SDL_JOYSTICK_AXIS_MIN);
}

VirtualGamepad::~VirtualGamepad() {
    Unplug();
}

int VirtualGamepad::Rumble(void* self, Uint16 low, Uint16 high) {
    static_cast<VirtualGamepad*>(self)->rumbles_.push_back(std::max(low, high));
    return 0;
}

void VirtualGamepad::Set(SDL_GameControllerButton button, bool down) {
    if (joystick_)
        SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
}

void VirtualGamepad::SetAxis(SDL_GameControllerAxis axis, Sint16 value) {
    if (joystick_)
        SDL_JoystickSetVirtualAxis(joystick_, axis, value);
}

// SDL detaches by device index, which moves as devices come and go: found by its instance id.
void VirtualGamepad::Unplug() {
    if (!joystick_)
        return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id)
            SDL_JoystickDetachVirtual(i);
    }
}

}  // namespace host
