/*
 * Binds each command-line option to a field of the caller's GameArguments and parses them through
 * ParseCommandLine. An option that is not given leaves its field as it was, so the defaults are
 * the struct's own initial values. Value checks run during the parse, and a refused value comes
 * back as an exit status.
 */
#include "app/cli/GameArguments.h"

#include "app/cli/CommandLine.h"

namespace app {

namespace {
constexpr const char* kVersion = "0.1.0";
}  // namespace

std::optional<int> GameArguments::Parse(int argc, const char* const* argv, GameArguments& a, std::ostream& out,
                                        std::ostream& err) {
    CLI::App cli("Ringpour: with no options, the game in a window (the headless demo when there is no display).",
                 "ringpour");
    cli.set_version_flag("--version", std::string("ringpour ") + kVersion);
    cli.add_flag("--headless", a.headless, "run the scenario script given by --script without a window, printing the "
                                           "trace as JSON lines");
    cli.add_option("--script", a.script, "a scenario script ('-' for standard input)");
    cli.add_flag("--demo", a.demo, "headless demo: the solver plays the first --levels levels");
    // With a minimum of 1, "0" is refused as out of range and "2.5" as not a whole number.
    cli.add_option("--levels", a.demoLevels, "levels the demo plays (default 3)")->check(WholeNumber(1));
    cli.add_option("--screenshot", a.screenshot,
                   "render offscreen with the virtual clock and write a PNG (after --script, if given)");
    cli.add_option("--record", a.record,
                   "(window) write the session played as a scenario script that --headless replays");
    cli.add_option("--data-dir", a.dataDir,
                   "where the player's data lives (default: ~/.local/share/ringpour; headless: a fresh "
                   "temporary folder)");
    cli.add_option("--assets", a.assets,
                   "the game's files (default: $RINGPOUR_ASSETS, else assets/ beside the program or above it)");
    cli.add_flag("--reset", a.reset, "start over with a fresh store, keeping the old one aside");
    cli.add_option("--ads", a.ads, "how the desktop host answers rewarded videos")
        ->check(CLI::IsMember({"ready", "loading", "false", "error"}));
    cli.add_flag("--diagnostics", a.diagnostics, "the developer screens for the host bridge");
    // A CLI11 check accepts by returning an empty text. An empty path is refused because an empty
    // jvmClassPath is also what the field holds when the option is absent.
    cli.add_option("--jvm", a.jvmClassPath,
                   "talk to the Java host class on this class path through an embedded JVM instead of the "
                   "desktop host (window and headless)")
        ->check(CLI::Validator([](std::string& text) { return text.empty() ? "the class path is empty" : ""; },
                               "CLASSPATH"));
    cli.add_option("--fps", a.fps, "frames per second of virtual time (headless, default 60)")
        ->check(WholeNumber(1));
    // The option is kept so its uses can be counted: the value alone cannot tell, since a player
    // may type the default seed.
    CLI::Option* seed = cli.add_option("--seed", a.seed,
                                       "seed of the random draws (window: from the clock unless given; headless "
                                       "and screenshots: a fixed seed unless given)")
                            ->check(WholeNumber(0));
    const std::optional<int> status = ParseCommandLine(cli, argc, argv, out, err);
    // Counted after the parse, as no option has been seen before it.
    a.seedGiven = seed->count() > 0;
    return status;
}

}  // namespace app
