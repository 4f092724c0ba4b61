#include "platform/desktop/DesktopApp.h"

#include <SDL.h>

#include <cstring>

#include "platform/desktop/app/ScreenshotRun.h"
#include "platform/desktop/app/WindowedGame.h"

namespace platform {

int RunWindowed(const WindowedOptions& options) { return desktop::WindowedGame(options).Run(); }

bool DisplayAvailable() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // SDL's stand-in drivers open no real window.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool real = driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0 &&
                      std::strcmp(driver, "evdev") != 0 && SDL_GetNumVideoDisplays() > 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return real;
}

int RunScreenshot(const WindowedOptions& options) { return desktop::ScreenshotRun(options).Run(); }

}  // namespace platform
