#pragma once
#include <cstdint>
#include <string>

// The windowed game and its offscreen screenshots (SDL2, OpenGL through libepoxy,
// SDL2_mixer), with the desktop stand-in for the Android host.
namespace platform {

struct WindowedOptions {
    std::string dataDir;         // empty: the XDG data folder (~/.local/share/ringpour)
    std::string assetDir;
    std::string ads = "ready";   // how rewarded videos answer: ready, loading, false, error
    std::string screenshotPath;  // RunScreenshot: the PNG to write
    std::string scriptPath;      // RunScreenshot: a scenario script to run first ("" none, "-" stdin)
    int width = 540, height = 960;
    uint64_t seed = 20261222;
    bool reset = false;          // move the old store aside and start fresh
    bool diagnostics = false;    // show the developer screens
    std::string jvmClassPath;    // non-empty: the Java host class on this class path is the host
};

// Opens the game in a window and runs it until the window closes. Returns the process exit status.
int RunWindowed(const WindowedOptions& options);
// True when a window can be opened here (a display is reachable).
bool DisplayAvailable();
// Runs the game on the virtual clock (driven by the script if one is given), renders one frame
// offscreen without any window or display, and writes it as a PNG. Returns 0 on success.
int RunScreenshot(const WindowedOptions& options);

}  // namespace platform
