#pragma once

// The desktop platform: SDL2 window, input and audio, OpenGL through libepoxy, and the desktop
// stand-in for the Android host.
namespace platform {

// True when a window can be opened here (a display is reachable); SDL's video is then left started,
// for the window to use.
bool DisplayAvailable();

}  // namespace platform
