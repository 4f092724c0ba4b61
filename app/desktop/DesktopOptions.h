#pragma once
#include <cstdint>
#include <string>

namespace app::desktop {

// How the windowed game and its offscreen screenshots are run (from the command line).
struct DesktopOptions {
    std::string dataDir;         // empty: the XDG data folder (~/.local/share/ringpour)
    std::string assetDir;        // the folder of the shipped files
    std::string ads = "ready";   // how rewarded videos answer: ready, loading, false, error
    std::string screenshotPath;  // RunScreenshot: the PNG to write
    std::string scriptPath;      // RunScreenshot: a scenario script to run first ("" none, "-" stdin)
    std::string recordPath;      // RunWindowed: write the session as a scenario script here ("" none)
    int width = 540, height = 960;
    uint64_t seed = 20261222;
    bool reset = false;          // move the old store aside and start fresh
    bool diagnostics = false;    // show the developer screens
    std::string jvmClassPath;    // non-empty: the Java host class on this class path is the host
};

// Opens the game in a window and runs it until the window closes. Returns the process exit status.
int RunWindowed(const DesktopOptions& options);
// Runs the game on the virtual clock (driven by the script if one is given), renders one frame
// offscreen without any window or display, and writes it as a PNG. Returns 0 on success.
int RunScreenshot(const DesktopOptions& options);

}  // namespace app::desktop
