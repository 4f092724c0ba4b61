/*
 * Keeps opened controllers by instance id, from SDL's added event until removal or destruction.
 */
#include "platform/desktop/input/Gamepads.h"

#include <SDL.h>

#include <algorithm>

namespace platform::desktop {

Gamepads::~Gamepads() {
    for (auto& [id, controller] : open_) SDL_GameControllerClose(controller);
}

void Gamepads::Handle(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // Here `which` is a device index, but in the removal event it is an instance id, so the
        // key is read from the opened joystick.
        if (SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which))
            open_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        if (auto it = open_.find(event.cdevice.which); it != open_.end()) {
            SDL_GameControllerClose(it->second);
            open_.erase(it);
        }
    }
}

bool Gamepads::Rumble(int milliseconds) {
    // Clamping before the cast keeps a negative length from becoming a huge unsigned one.
    const Uint32 ms = static_cast<Uint32>(std::clamp(milliseconds, 1, 2000));
    for (auto& [id, controller] : open_)
        if (SDL_GameControllerRumble(controller, 0x6000, 0xC000, ms) == 0) return true;
    return false;
}

}  // namespace platform::desktop
