// leveltool: checks and generates the level list and the pillar layouts.
//
//   leveltool check <levelConfig1030.json> <PosConfig.json>
//   leveltool generate <levelConfig1030.json> <PosConfig.json> [--count N] [--seed S] [--pool P]
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/leveltool/ConfigFiles.h"
#include "app/leveltool/LevelCheck.h"
#include "app/leveltool/LevelGenerator.h"

namespace {

// Exit code for wrong arguments or files that cannot be read; a failed check, generation or write
// gives 1.
constexpr int kUsageError = 2;

int Usage() {
    std::cerr << "usage: leveltool check <levelConfig1030.json> <PosConfig.json>\n"
                 "       leveltool generate <levelConfig1030.json> <PosConfig.json>"
                 " [--count N] [--seed S] [--pool P]\n";
    return kUsageError;
}

int Check(const std::string& levelPath, const std::string& layoutPath) {
    const std::optional<std::string> levels = leveltool::ConfigFiles::Read(levelPath);
    const std::optional<std::string> layout = leveltool::ConfigFiles::Read(layoutPath);
    if (!levels || !layout) {
        // When both files are unreadable, only the levels path is named.
        std::cerr << "leveltool: cannot read " << (!levels ? levelPath : layoutPath) << "\n";
        return kUsageError;
    }
    return leveltool::LevelCheck(std::cout).Run(*levels, *layout) == 0 ? 0 : 1;
}

// Takes the flags as pairs of name and value on top of the default options, and gives nothing on
// an unknown name, a missing value or a value without a number. A name given twice keeps its last
// value.
std::optional<leveltool::LevelGenerator::Options> GenerateOptions(const std::vector<std::string>& flags) {
    leveltool::LevelGenerator::Options options;
    for (size_t i = 0; i < flags.size(); i += 2) {
        if (i + 1 >= flags.size()) return std::nullopt;
        try {
            // stoull throws both for text that is no number and for a number too large; either one
            // ends in the usage text.
            const unsigned long long value = std::stoull(flags[i + 1]);
            if (flags[i] == "--count") options.count = static_cast<int>(value);
            else if (flags[i] == "--seed") options.seed = static_cast<uint64_t>(value);
            else if (flags[i] == "--pool") options.poolSize = static_cast<int>(value);
            else return std::nullopt;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return options;
}

// The flags are checked before any work and the files are touched only after a successful
// generation, so a failure in either leaves both files as they were.
int Generate(const std::string& levelPath, const std::string& layoutPath, const std::vector<std::string>& flags) {
    const std::optional<leveltool::LevelGenerator::Options> options = GenerateOptions(flags);
    if (!options) return Usage();
    const leveltool::LevelGenerator::Result result = leveltool::LevelGenerator(*options).Generate(std::cout);
    if (!result.ok) {
        std::cerr << "leveltool: " << result.error << "\n";
        return 1;
    }
    // Kept as strings so that the closing check reads the same text that goes into the files.
    const std::string levels = leveltool::ConfigFiles::LevelText(result.levels);
    const std::string layout = leveltool::ConfigFiles::LayoutText(result.layout);
    // The layout is written only once the levels have been.
    if (!leveltool::ConfigFiles::Write(levelPath, levels) || !leveltool::ConfigFiles::Write(layoutPath, layout)) {
        std::cerr << "leveltool: cannot write " << levelPath << " or " << layoutPath << "\n";
        return 1;
    }
    std::cout << "wrote " << result.levels.levels.size() << " levels to " << levelPath << " and "
              << result.layout.columnCounts.size() << " layouts to " << layoutPath << "\n";
    // What was written must pass the same check as any hand-edited file.
    return leveltool::LevelCheck(std::cout).Run(levels, layout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The command and its two paths make three; check accepts no more, while generate reads the
    // rest as flags.
    if (args.size() < 3) return Usage();
    if (args[0] == "check" && args.size() == 3) return Check(args[1], args[2]);
    if (args[0] == "generate") return Generate(args[1], args[2], {args.begin() + 3, args.end()});
    return Usage();
}
