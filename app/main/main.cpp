// ringpour: the windowed game, the headless scenario runner and the headless demo.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/GameArguments.h"
#include "app/runner/DemoPlayer.h"
#include "app/runner/ScenarioRunner.h"
#include "platform/files/AssetFolder.h"

#ifdef RINGPOUR_HAS_DESKTOP
#include "app/desktop/DesktopOptions.h"
#include "platform/desktop/DesktopApp.h"
#endif

namespace {

using Args = app::GameArguments;

// The shipped levels file marks the asset folder.
constexpr const char* kAssetMarker = "levelConfig1030.json";

// Set once in main, before any mode starts; RunHeadless and RunDemo read it from here instead of
// taking it as a parameter.
std::string assetDir;

// Returns 2 when the script cannot be opened, otherwise the status of the scenario run.
int RunHeadless(const Args& a) {
    runner::ScenarioRunner::Options o;
    o.assetDir = assetDir;
    o.dataDir = a.dataDir;
    o.fps = a.fps;
    o.diagnostics = a.diagnostics;
    o.jvmClassPath = a.jvmClassPath;
    // Only a seed that was asked for replaces the runner's default.
    if (a.seedGiven) o.seed = a.seed;
    runner::ScenarioRunner r(o, std::cout);
    // A lone "-" reads the script from standard input, so one can be piped in.
    if (a.script == "-") return r.Run(std::cin);
    std::ifstream in(a.script);
    if (!in) {
        std::cerr << "ringpour: cannot read the script " << a.script << "\n";
        return 2;
    }
    return r.Run(in);
}

// Runs on request and also as the fallback when no window can be opened, so it uses only the
// folders and the number of demo levels.
int RunDemo(const Args& a) {
    runner::DemoPlayer::Options o;
    o.assetDir = assetDir;
    o.dataDir = a.dataDir;
    o.levels = a.demoLevels;
    return runner::DemoPlayer(o).Play(std::cout);
}

}  // namespace

// Picks one mode in a fixed order: headless script, demo, screenshot, window. The first one that
// applies wins, so a headless request overrides the others.
int main(int argc, char** argv) {
    Args a;
    if (const std::optional<int> status = Args::Parse(argc, argv, a, std::cout, std::cerr)) return *status;
    // Found before the mode is chosen because every mode is handed this folder; an empty result
    // means no folder was found.
    assetDir = platform::AssetFolder::Find(a.assets, platform::AssetFolder::Executable(argv[0]), kAssetMarker);
    if (assetDir.empty()) {
        std::cerr << "ringpour: cannot find the game's files (give --assets DIR)\n";
        return 2;
    }
    if (a.headless) {
        if (a.script.empty()) {
            std::cerr << "ringpour: --headless needs --script FILE\n";
            return 2;
        }
        return RunHeadless(a);
    }
    if (a.demo) return RunDemo(a);
#ifdef RINGPOUR_HAS_DESKTOP
    app::desktop::DesktopOptions w;
    w.dataDir = a.dataDir;
    w.assetDir = assetDir;
    w.ads = a.ads;
    w.screenshotPath = a.screenshot;
    w.scriptPath = a.script;
    // This value stands for a screenshot; a windowed run without a given seed replaces it with the
    // clock below.
    w.seed = a.seed;
    w.recordPath = a.record;
    w.reset = a.reset;
    w.diagnostics = a.diagnostics;
    w.jvmClassPath = a.jvmClassPath;
    // Comes before the display test, so a screenshot is attempted even where no display is found.
    if (!a.screenshot.empty()) return app::desktop::RunScreenshot(w);
    if (!platform::DisplayAvailable()) {
        std::cout << "ringpour: no display found; running the headless demo instead\n";
        return RunDemo(a);
    }
    // Each windowed session draws its own random skins unless a seed is asked for.
    if (!a.seedGiven) w.seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    return app::desktop::RunWindowed(w);
#else
    std::cout << "ringpour: built without the window; running the headless demo instead\n";
    return RunDemo(a);
#endif
}
