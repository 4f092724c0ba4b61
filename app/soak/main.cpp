// ringpour_soak: plays many levels of the real game headless at random, checking the board after
// every frame (with --check), and prints time per thousand levels and memory growth per level.
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/cli/CommandLine.h"
#include "app/soak/SoakPlayer.h"
#include "platform/files/AssetFolder.h"

// Binds each flag straight to a field of the player's options, settles the asset folder, then
// hands the finished options to one SoakPlayer whose Run result becomes the exit status.
int main(int argc, char** argv) {
    // A flag left out keeps the initializer from SoakPlayer::Options; the defaults quoted in the
    // help texts below are typed by hand, so change both together.
    soak::SoakPlayer::Options options;
    std::string assets;
    CLI::App cli("Plays many levels of the real game headless at random, checking the board after every frame "
                 "(with --check), and prints time per thousand levels and memory growth per level.",
                 "ringpour_soak");
    cli.add_option("--levels", options.levels, "levels to play (default 10000)")->check(app::WholeNumber(1));
    cli.add_option("--seed", options.seed, "seed of the random play and of the game's draws (default 1)")
        ->check(app::WholeNumber(0));
    cli.add_flag("--check", options.check, "judge the board after every frame; exit 1 when a rule broke");
    cli.add_option("--every", options.reportEvery, "print time and memory every N levels (default 1000)")
        ->check(app::WholeNumber(1));
    cli.add_option("--assets", assets, "the folder of the game's files");
    // The bound variables hold the user's values only after this call, and a returned status ends
    // the program before any level is played.
    if (const std::optional<int> status = app::ParseCommandLine(cli, argc, argv, std::cout, std::cerr)) return *status;
    options.assetDir = platform::AssetFolder::Find(assets, platform::AssetFolder::Executable(argv[0]), "levelConfig1030.json");
    if (options.assetDir.empty()) {
        std::cerr << "ringpour_soak: cannot find the game's files (give --assets DIR)\n";
        // 2 keeps a missing folder distinct from the 1 that --check gives for a broken rule.
        return 2;
    }
    return soak::SoakPlayer(options, std::cout).Run();
}
