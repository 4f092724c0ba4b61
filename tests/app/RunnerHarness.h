#pragma once
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace runner {
class ScenarioRunner;
}

namespace testing_runner {

// Runs a scenario script in-process and gives back the trace lines, parsed.
struct RunResult {
    int status = 0;
    std::vector<nlohmann::json> trace;

    // Events of one kind, optionally with one member equal to a value.
    std::vector<nlohmann::json> Events(const std::string& ev) const;
    std::vector<nlohmann::json> Host(const std::string& msg) const;
    std::vector<nlohmann::json> Logs(const std::string& text) const;
    // The sound events of one clip (GameManager's audioClips index).
    std::vector<nlohmann::json> Sounds(int clip) const;
    // The inspect events of objects with this name, in order.
    std::vector<nlohmann::json> Inspects(const std::string& name) const;
    // The state of the n-th dump event (0 first, -1 last).
    nlohmann::json Dump(int n = -1) const;
};

RunResult RunScript(const std::string& script, const std::string& dataDir = "");
// Same, in the developer diagnostics scene instead of the game.
RunResult RunDiagnosticsScript(const std::string& script);

// A run driven in steps, for tests that act on the game between parts of the script.
class StepRun {
public:
    explicit StepRun(const std::string& dataDir = "");
    ~StepRun();
    // Runs more script lines; false when a command failed.
    bool Run(const std::string& script);
    runner::ScenarioRunner& runner() { return *runner_; }
    // The trace so far, parsed.
    RunResult Result() const;

private:
    std::ostringstream out_;
    std::unique_ptr<runner::ScenarioRunner> runner_;
};

// A folder removed at the end of the test.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    const std::filesystem::path& path() const { return path_; }
    // Writes a file in the folder and returns its path.
    std::string Write(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path path_;
};

// The text of a shipped asset file (assets/NAME).
std::string ReadAsset(const std::string& name);

// A layout config with entries for 2 to 6 pillars in one row at z = 0, 1.2 apart.
std::string FlatLayout();

}  // namespace testing_runner
