#pragma once
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace app {

// The command line of `ringpour`: the window, the headless scenario runner, the demo and the
// offscreen screenshot.
struct GameArguments {
    bool headless = false, demo = false, reset = false, diagnostics = false;
    std::string script, dataDir, screenshot, assets, record, ads = "ready", jvmClassPath;
    int fps = 60;
    uint64_t seed = 20261222;
    bool seedGiven = false;
    int demoLevels = 3;

    // Fills `arguments` from the command line. Returns the status to exit with (0 after --help or
    // --version, 2 for a bad argument, with a line on `err` naming it), or nothing to go on.
    static std::optional<int> Parse(int argc, const char* const* argv, GameArguments& arguments,
                                    std::ostream& out, std::ostream& err);
};

}  // namespace app
