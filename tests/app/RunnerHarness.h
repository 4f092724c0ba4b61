#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testing_runner {

// Runs a scenario script in-process and gives back the trace lines, parsed.
struct RunResult {
    int status = 0;
    std::vector<nlohmann::json> trace;

    // Events of one kind, optionally with one member equal to a value.
    std::vector<nlohmann::json> Events(const std::string& ev) const;
    std::vector<nlohmann::json> Host(const std::string& msg) const;
    std::vector<nlohmann::json> Logs(const std::string& text) const;
    // The state of the n-th dump event (0 first, -1 last).
    nlohmann::json Dump(int n = -1) const;
};

RunResult RunScript(const std::string& script, const std::string& dataDir = "");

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

// A layout config with entries for 2 to 6 pillars in one row at z = 0, 1.2 apart.
std::string FlatLayout();

}  // namespace testing_runner
