// leveltool: checks and generates the level list and the pillar layouts.
//
//   leveltool check <levelConfig1030.json> <PosConfig.json>
//   leveltool generate <levelConfig1030.json> <PosConfig.json> [--count N] [--seed S] [--pool P]
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/CommandLine.h"
#include "app/leveltool/ConfigFiles.h"
#include "app/leveltool/LevelCheck.h"
#include "app/leveltool/LevelGenerator.h"

namespace {

// Exit status for files that cannot be read; a failed check, generation or write gives 1 instead.
constexpr int kUsageError = 2;

// Reads both files before judging either. When both are unreadable, the message names only the
// level file.
int Check(const std::string& levelPath, const std::string& layoutPath) {
    const std::optional<std::string> levels = leveltool::ConfigFiles::Read(levelPath);
    const std::optional<std::string> layout = leveltool::ConfigFiles::Read(layoutPath);
    if (!levels || !layout) {
        std::cerr << "leveltool: cannot read " << (!levels ? levelPath : layoutPath) << "\n";
        return kUsageError;
    }
    return leveltool::LevelCheck(std::cout).Run(*levels, *layout) == 0 ? 0 : 1;
}

// Generates in memory first and writes only if that worked, so a failed generation leaves both
// files as they were. The result then goes through LevelCheck, whose verdict becomes the exit
// status.
int Generate(const std::string& levelPath, const std::string& layoutPath, const leveltool::LevelGenerator::Options& options) {
    const leveltool::LevelGenerator::Result result = leveltool::LevelGenerator(options).Generate(std::cout);
    if (!result.ok) {
        std::cerr << "leveltool: " << result.error << "\n";
        return 1;
    }
    // Both texts are kept in variables because the check at the end runs on these strings rather
    // than reading the files back.
    const std::string levels = leveltool::ConfigFiles::LevelText(result.levels);
    const std::string layout = leveltool::ConfigFiles::LayoutText(result.layout);
    // The level file goes first, and the layout is not attempted if that fails. The message names
    // both paths because the condition does not tell which write failed.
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
    CLI::App cli("Checks and generates the level list and the pillar layouts.", "leveltool");
    // Exactly one subcommand must be given, which is why the last line of main can take "not
    // check" to mean generate.
    cli.require_subcommand(1);
    // Both subcommands fill the same two strings; only one of them is parsed in a run.
    std::string levelPath, layoutPath;
    CLI::App* check = cli.add_subcommand("check", "check a level list and its layouts");
    check->add_option("levels", levelPath, "levelConfig1030.json")->required();
    check->add_option("layouts", layoutPath, "PosConfig.json")->required();
    // The parser writes into these fields through references, so an option left out keeps its
    // default from Options, and the object must live until parsing is done.
    leveltool::LevelGenerator::Options options;
    CLI::App* generate = cli.add_subcommand("generate", "generate a level list and its layouts, then check them");
    generate->add_option("levels", levelPath, "levelConfig1030.json to write")->required();
    generate->add_option("layouts", layoutPath, "PosConfig.json to write")->required();
    generate->add_option("--count", options.count, "levels to generate")->check(app::WholeNumber(1));
    generate->add_option("--seed", options.seed, "seed of the generator")->check(app::WholeNumber(0));
    generate->add_option("--pool", options.poolSize, "candidates to draw from")->check(app::WholeNumber(1));
    // A status with a value ends the program here, before either file is touched.
    if (const std::optional<int> status = app::ParseCommandLine(cli, argc, argv, std::cout, std::cerr)) return *status;
    if (check->parsed()) return Check(levelPath, layoutPath);
    return Generate(levelPath, layoutPath, options);
}
