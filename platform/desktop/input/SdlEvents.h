#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "engine/ui/EventSystem.h"

typedef union SDL_Event SDL_Event;

namespace platform::desktop {

// What an SDL event means to the game, whichever device or window event it came from.
class SdlEvents {
public:
    // The primary pointer: the left mouse button and moves of the mouse, and fingers (touches do not
    // also arrive as mouse events), at a window point (origin top left).
    struct Pointer {
        engine::PointerInput::Type type;
        glm::vec2 window;
    };
    static std::optional<Pointer> PointerOf(const SDL_Event& event, glm::vec2 windowSize);

    // What the window or the system says: leave, a new size, uncovered, to the background
    // (minimised, hidden, or the system's background) and back.
    struct Window {
        bool quit = false, resized = false, exposed = false, background = false, foreground = false;
    };
    static Window WindowOf(const SDL_Event& event);
};

}  // namespace platform::desktop
