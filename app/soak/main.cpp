// ringpour_soak: plays many levels of the real game headless at random, checking the board after
// every frame (with --check), and prints time per thousand levels and memory growth per level.
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/soak/SoakPlayer.h"
#include "platform/files/AssetFolder.h"

namespace {
// Printed both for --help, which exits with 0, and for bad arguments, which exit with 2.
void Usage() {
    std::cout << "usage: ringpour_soak [--levels N] [--seed N] [--check] [--every N] [--assets DIR]\n"
                 "  --levels N   levels to play (default 10000)\n"
                 "  --seed N     seed of the random play and of the game's draws (default 1)\n"
                 "  --check      judge the board after every frame; exit 1 when a rule broke\n"
                 "  --every N    print time and memory every N levels (default 1000)\n"
                 "  --assets DIR the folder of the game's files\n";
}
}  // namespace

// Exit codes: 0 for a full run with nothing broken, 1 when play stopped or a rule broke, 2 for bad
// arguments or missing game files.
int main(int argc, char** argv) {
    soak::SoakPlayer::Options options;
    std::string assets;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but comes last matches no branch and ends in the usage
        // text, as an unknown option does.
        const bool hasValue = i + 1 < argc;
        if (arg == "--check") options.check = true;
        else if (arg == "--levels" && hasValue) options.levels = std::atol(argv[++i]);
        else if (arg == "--seed" && hasValue) options.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--every" && hasValue) options.reportEvery = std::atol(argv[++i]);
        else if (arg == "--assets" && hasValue) assets = argv[++i];
        else if (arg == "--help") return Usage(), 0;
        else return Usage(), 2;
    }
    // atol yields 0 for text that is no number, so "--levels abc" is turned away here. An interval
    // of 0 must not get through either, as Run() takes a remainder by it.
    if (options.levels < 1 || options.reportEvery < 1) return Usage(), 2;
    options.assetDir = platform::AssetFolder::Find(assets, platform::AssetFolder::Executable(argv[0]), "levelConfig1030.json");
    if (options.assetDir.empty()) {
        std::cerr << "ringpour_soak: cannot find the game's files (give --assets DIR)\n";
        return 2;
    }
    return soak::SoakPlayer(options, std::cout).Run();
}
