// ringpour: the windowed game, the headless scenario runner and the headless demo.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/runner/DemoPlayer.h"
#include "app/runner/ScenarioRunner.h"
#include "platform/files/AssetFolder.h"

#ifdef RINGPOUR_HAS_DESKTOP
#include "app/desktop/DesktopOptions.h"
#include "platform/desktop/DesktopApp.h"
#endif

namespace {

constexpr const char* kVersion = "0.1.0";

// What the command line asked for. An empty script or screenshot path means the option was not
// given. The defaults of fps and demoLevels are repeated in the help text, so they change
// together.
struct Args {
    bool headless = false, demo = false, help = false, version = false, reset = false, diagnostics = false;
    std::string script, dataDir, screenshot, assets, record, ads = "ready", jvmClassPath;
    int fps = 60;
    uint64_t seed = 20261222;
    // Tells a seed that was asked for from the default above, even if the two are equal. While it
    // is false, the window takes its seed from the clock and the headless runner keeps its own
    // default.
    bool seedGiven = false;
    int demoLevels = 3;
};

void PrintHelp() {
    std::cout <<
        "Usage: ringpour [options]\n"
        "  (no options)            open the game in a window (the headless demo when there is no display)\n"
        "  --headless --script F   run the scenario script F ('-' for standard input) without a window,\n"
        "                          printing the trace as JSON lines\n"
        "  --demo [--levels N]     headless demo: the solver plays the first N levels (default 3)\n"
        "  --screenshot FILE       render offscreen with the virtual clock and write a PNG\n"
        "                          (with --script F, after running the script)\n"
        "  --record FILE           (window) write the session played as a scenario script that\n"
        "                          --headless --script FILE replays to the same trace\n"
        "  --data-dir DIR          where the player's data lives (default: the XDG data folder,\n"
        "                          ~/.local/share/ringpour; headless: a fresh temporary folder)\n"
        "  --assets DIR            the folder of the game's files (default: $RINGPOUR_ASSETS, else assets/\n"
        "                          beside the program or above it in a source tree)\n"
        "  --reset                 start over with a fresh store, keeping the old one aside\n"
        "  --ads=ready|loading|false|error   how the desktop host answers rewarded videos\n"
        "  --diagnostics           the developer screens for the host bridge\n"
        "  --jvm CLASSPATH         talk to the Java host class on CLASSPATH through an embedded JVM\n"
        "                          instead of the desktop host (window and headless)\n"
        "  --fps N                 frames per second of virtual time (headless, default 60)\n"
        "  --seed N                seed of the random draws (window: from the clock unless given;\n"
        "                          headless and screenshots: a fixed seed unless given)\n"
        "  --help, --version\n";
}

// Reads the arguments from left to right on top of the defaults; a repeated option keeps its last
// value. An unknown option, a missing value or a bad number gives nothing, and main then exits
// with 2. Combinations are not judged here: the order of the tests in main settles which mode
// wins.
std::optional<Args> Parse(int argc, char** argv) {
    Args a;
    std::vector<std::string> v(argv + 1, argv + argc);
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string& s = v[i];
        // Takes the following argument as a value and moves i past it, so the loop does not read
        // it as an option. It is taken whatever it looks like, which is how '-' reaches --script.
        // The reference s still names the option afterwards.
        auto next = [&]() -> std::optional<std::string> {
            if (i + 1 >= v.size()) return std::nullopt;
            return v[++i];
        };
        // Reads a whole number of 0 or more into out, whatever its integer type, and leaves out
        // alone on failure. Options that cannot take 0, such as --fps and --levels, test for it
        // themselves.
        auto number = [&](auto& out) {
            auto text = next();
            if (!text) return false;
            char* end = nullptr;
            const long long n = std::strtoll(text->c_str(), &end, 10);
            // end stops at the first character not read: for 60x that is the x, so the text is
            // refused. An empty text also stops at the terminator, hence its own test.
            if (text->empty() || *end != '\0' || n < 0) return false;
            out = static_cast<std::remove_reference_t<decltype(out)>>(n);
            return true;
        };
        if (s == "--headless") a.headless = true;
        else if (s == "--demo") a.demo = true;
        else if (s == "--help" || s == "-h") a.help = true;
        else if (s == "--version") a.version = true;
        else if (s == "--reset") a.reset = true;
        else if (s == "--diagnostics") a.diagnostics = true;
        else if (s == "--script") { auto t = next(); if (!t) return std::nullopt; a.script = *t; }
        else if (s == "--jvm") { auto t = next(); if (!t || t->empty()) return std::nullopt; a.jvmClassPath = *t; }
        else if (s == "--data-dir") { auto t = next(); if (!t) return std::nullopt; a.dataDir = *t; }
        else if (s == "--assets") { auto t = next(); if (!t) return std::nullopt; a.assets = *t; }
        else if (s == "--record") { auto t = next(); if (!t) return std::nullopt; a.record = *t; }
        else if (s == "--screenshot") { auto t = next(); if (!t) return std::nullopt; a.screenshot = *t; }
        else if (s.rfind("--ads=", 0) == 0) {
            // The prefix --ads= has 6 characters, so --ads=false leaves false. The value belongs
            // to the same argument; --ads on its own is an unknown option.
            a.ads = s.substr(6);
            if (a.ads != "ready" && a.ads != "loading" && a.ads != "false" && a.ads != "error") return std::nullopt;
        }
        else if (s == "--fps") { if (!number(a.fps) || a.fps <= 0) return std::nullopt; }
        else if (s == "--seed") { if (!number(a.seed)) return std::nullopt; a.seedGiven = true; }
        else if (s == "--levels") { if (!number(a.demoLevels) || a.demoLevels <= 0) return std::nullopt; }
        else return std::nullopt;
    }
    return a;
}

// The shipped levels file marks the asset folder.
constexpr const char* kAssetMarker = "levelConfig1030.json";

// Set by main before RunHeadless or RunDemo reads it.
std::string assetDir;

// Runs the script and returns the runner's result as the exit code, or 2 when the script file
// cannot be opened. The trace goes to standard output and this error to standard error, so the two
// can be separated.
int RunHeadless(const Args& a) {
    runner::ScenarioRunner::Options o;
    o.assetDir = assetDir;
    o.dataDir = a.dataDir;
    o.fps = a.fps;
    o.diagnostics = a.diagnostics;
    o.jvmClassPath = a.jvmClassPath;
    // Without a given seed the runner's own default applies, not the one in Args.
    if (a.seedGiven) o.seed = a.seed;
    runner::ScenarioRunner r(o, std::cout);
    if (a.script == "-") return r.Run(std::cin);
    std::ifstream in(a.script);
    if (!in) {
        std::cerr << "ringpour: cannot read the script " << a.script << "\n";
        return 2;
    }
    return r.Run(in);
}

// Hands on just the two folders and the level count, so options such as --seed, --fps and --script
// change nothing here. It is also the fallback when no window can be opened.
int RunDemo(const Args& a) {
    runner::DemoPlayer::Options o;
    o.assetDir = assetDir;
    o.dataDir = a.dataDir;
    o.levels = a.demoLevels;
    return runner::DemoPlayer(o).Play(std::cout);
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Args> parsed = Parse(argc, argv);
    if (!parsed) {
        std::cerr << "ringpour: bad arguments (see --help)\n";
        return 2;
    }
    const Args& a = *parsed;
    // Help and version come before the asset search, so they work without the game's files.
    if (a.help) {
        PrintHelp();
        return 0;
    }
    if (a.version) {
        std::cout << "ringpour " << kVersion << "\n";
        return 0;
    }
    assetDir = platform::AssetFolder::Find(a.assets, platform::AssetFolder::Executable(argv[0]), kAssetMarker);
    if (assetDir.empty()) {
        std::cerr << "ringpour: cannot find the game's files (give --assets DIR)\n";
        return 2;
    }
    // Tested first, so --headless wins over --demo and --screenshot.
    if (a.headless) {
        if (a.script.empty()) {
            std::cerr << "ringpour: --headless needs --script FILE\n";
            return 2;
        }
        return RunHeadless(a);
    }
    // Ahead of the window code, so --demo wins over --screenshot as well.
    if (a.demo) return RunDemo(a);
#ifdef RINGPOUR_HAS_DESKTOP
    app::desktop::DesktopOptions w;
    w.dataDir = a.dataDir;
    w.assetDir = assetDir;
    w.ads = a.ads;
    w.screenshotPath = a.screenshot;
    w.scriptPath = a.script;
    w.seed = a.seed;
    w.recordPath = a.record;
    w.reset = a.reset;
    w.diagnostics = a.diagnostics;
    w.jvmClassPath = a.jvmClassPath;
    // Comes before the display test, because it draws offscreen, and before the clock seed, so its
    // random draws stay the same from run to run.
    if (!a.screenshot.empty()) return app::desktop::RunScreenshot(w);
    if (!platform::DisplayAvailable()) {
        std::cout << "ringpour: no display found; running the headless demo instead\n";
        return RunDemo(a);
    }
    // Each windowed session draws its own random skins unless a seed is asked for.
    if (!a.seedGiven) w.seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    return app::desktop::RunWindowed(w);
#else
    // In this build --screenshot and --record have no effect.
    std::cout << "ringpour: built without the window; running the headless demo instead\n";
    return RunDemo(a);
#endif
}
