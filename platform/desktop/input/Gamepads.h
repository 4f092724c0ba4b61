#pragma once
#include <map>

typedef union SDL_Event SDL_Event;
struct _SDL_GameController;

namespace platform::desktop {

// The game controllers plugged in, opened as they arrive, for rumble.
class Gamepads {
public:
    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Opens and closes controllers on their device events; other events are ignored.
    void Handle(const SDL_Event& event);
    // Rumbles the first controller that can; false when none can.
    bool Rumble(int milliseconds);
    int count() const { return static_cast<int>(open_.size()); }

private:
    std::map<int, _SDL_GameController*> open_;  // instance id -> controller, closed in the destructor
};

}  // namespace platform::desktop
