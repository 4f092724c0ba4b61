// configbake LEVELS LAYOUT OUT: checks the level and layout configurations by the game's own rules,
// as the game does when it starts, and writes their records to OUT in the compact form a page
// starts from (platform/web/CheckedConfigs.h). A broken configuration fails the build with the line
// the game would have logged.
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "game/core/ConfigValidator.h"
#include "game/scene/BoardAssets.h"
#include "platform/web/CheckedConfigs.h"

namespace {

std::optional<std::string> ReadText(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: configbake LEVELS LAYOUT OUT\n";
        return 2;
    }
    const std::optional<std::string> levels = ReadText(argv[1]);
    const std::optional<std::string> layout = ReadText(argv[2]);
    if (!levels || !layout) {
        std::cerr << "configbake: cannot read " << (levels ? argv[2] : argv[1]) << "\n";
        return 1;
    }
    const game::ConfigCheck check = game::ConfigValidator(game::PillarMarkerCounts()).CheckRules(*levels, *layout);
    if (!check.ok) {
        std::cerr << "configbake: Cannot start: " << check.error << "\n";
        return 1;
    }
    const std::vector<uint8_t> bytes = platform::web::EncodeCheckedConfigs(check.levels, check.layout);
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::cerr << "configbake: cannot write " << argv[3] << "\n";
        return 1;
    }
    return 0;
}
