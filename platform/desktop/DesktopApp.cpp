#include "platform/desktop/DesktopApp.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>


namespace platform {

bool DisplayAvailable() {
    // Without an X11 or Wayland display there is nothing to ask (asking would only make the display
    // libraries complain); a console with direct rendering can still be chosen with SDL_VIDEODRIVER.
    const auto set = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
    if (!set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // SDL's stand-in drivers open no real window.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool real = driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0 &&
                      std::strcmp(driver, "evdev") != 0 && SDL_GetNumVideoDisplays() > 0;
    // With a display, video stays started for the window that follows: stopping and starting it again
    // would cost the connection to the display twice.
    if (!real) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return real;
}

}  // namespace platform
