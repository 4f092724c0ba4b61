/*
 * Translates SDL events without keeping state: PointerOf yields a press, move or release in window
 * coordinates, and WindowOf yields flags for lifecycle and window changes.
 */
#include "platform/desktop/input/SdlEvents.h"

#include <SDL.h>

namespace platform::desktop {

std::optional<SdlEvents::Pointer> SdlEvents::PointerOf(const SDL_Event& e, glm::vec2 windowSize) {
    using Type = engine::PointerInput::Type;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also report a touch as a mouse event; dropping those keeps one tap from
            // pressing twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            return Pointer{e.type == SDL_MOUSEBUTTONDOWN ? Type::Press : Type::Release,
                           {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}};
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return Pointer{Type::Move, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}};
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            // Finger positions run from 0 to 1 across the window, so they are scaled: 0.5 in an
            // 800 wide window is 400.
            return Pointer{e.type == SDL_FINGERDOWN ? Type::Press : e.type == SDL_FINGERUP ? Type::Release : Type::Move,
                           glm::vec2(e.tfinger.x, e.tfinger.y) * windowSize};
        default: return std::nullopt;
    }
}

SdlEvents::Window SdlEvents::WindowOf(const SDL_Event& e) {
    Window w;
    w.quit = e.type == SDL_QUIT || e.type == SDL_APP_TERMINATING;
    w.background = e.type == SDL_APP_WILLENTERBACKGROUND;
    w.foreground = e.type == SDL_APP_DIDENTERFOREGROUND;
    // The window fields of the event union are meaningful only for this type, so other events
    // leave here.
    if (e.type != SDL_WINDOWEVENT) return w;
    const Uint8 k = e.window.event;
    w.resized = k == SDL_WINDOWEVENT_SIZE_CHANGED || k == SDL_WINDOWEVENT_RESIZED;
    w.exposed = k == SDL_WINDOWEVENT_EXPOSED || k == SDL_WINDOWEVENT_RESTORED;
    // A minimised or hidden window is the desktop's "in the background".
    w.background = k == SDL_WINDOWEVENT_MINIMIZED || k == SDL_WINDOWEVENT_HIDDEN;
    // A restored window sets both exposed and foreground, so callers should not treat the flags as
    // exclusive.
    w.foreground = k == SDL_WINDOWEVENT_RESTORED || k == SDL_WINDOWEVENT_SHOWN || k == SDL_WINDOWEVENT_MAXIMIZED;
    return w;
}

}  // namespace platform::desktop
