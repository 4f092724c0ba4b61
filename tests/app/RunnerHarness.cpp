/*
 * Feeds scripts to a ScenarioRunner and parses what it writes, one JSON object per line, into a
 * trace that the RunResult filters search in order. RunScript and RunDiagnosticsScript build a new
 * runner for each call, while StepRun keeps one runner and one output stream, so state and trace
 * carry over between its runs. The rest supplies input: scratch folders, asset text and a
 * generated layout.
 */
#include "tests/app/RunnerHarness.h"

#include <fstream>
#include <random>
#include <sstream>

#include "app/runner/ScenarioRunner.h"

namespace testing_runner {

// Each trace line must have an "ev" key, since operator[] on a const json may not be used with a
// missing one.
std::vector<nlohmann::json> RunResult::Events(const std::string& ev) const {
    std::vector<nlohmann::json> out;
    for (const auto& line : trace)
        if (line["ev"] == ev) out.push_back(line);
    return out;
}

std::vector<nlohmann::json> RunResult::Sounds(int clip) const {
    std::vector<nlohmann::json> out;
    // The clip is read only once the line is known to be a sound.
    for (const auto& line : trace)
        if (line["ev"] == "sound" && line["clip"] == clip) out.push_back(line);
    return out;
}

std::vector<nlohmann::json> RunResult::Host(const std::string& msg) const {
    std::vector<nlohmann::json> out;
    for (const auto& line : Events("host"))
        if (line["msg"] == msg) out.push_back(line);
    return out;
}

std::vector<nlohmann::json> RunResult::Logs(const std::string& text) const {
    std::vector<nlohmann::json> out;
    for (const auto& line : Events("log"))
        if (line["text"] == text) out.push_back(line);
    return out;
}

std::vector<nlohmann::json> RunResult::Inspects(const std::string& name) const {
    std::vector<nlohmann::json> out;
    for (const auto& line : Events("inspect"))
        if (line["name"] == name) out.push_back(line);
    return out;
}

// A negative n counts from the end: with three dumps, -1 gives index 2, and -4 gives -1, which is
// out of range and returns null.
nlohmann::json RunResult::Dump(int n) const {
    const auto dumps = Events("dump");
    if (dumps.empty()) return nullptr;
    const int index = n < 0 ? static_cast<int>(dumps.size()) + n : n;
    if (index < 0 || index >= static_cast<int>(dumps.size())) return nullptr;
    return dumps[static_cast<size_t>(index)]["state"];
}

RunResult RunScript(const std::string& script, const std::string& dataDir) {
    std::ostringstream out;
    runner::ScenarioRunner::Options options;
    options.assetDir = RINGPOUR_ASSET_DIR;
    options.dataDir = dataDir;
    RunResult result;
    {
        // The inner scope destroys the runner before the output is read, so anything written
        // during its teardown still reaches the trace.
        runner::ScenarioRunner r(options, out);
        std::istringstream in(script);
        result.status = r.Run(in);
    }
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) result.trace.push_back(nlohmann::json::parse(line));
    return result;
}

namespace {
runner::ScenarioRunner::Options HarnessOptions(const std::string& dataDir) {
    runner::ScenarioRunner::Options options;
    options.assetDir = RINGPOUR_ASSET_DIR;
    options.dataDir = dataDir;
    return options;
}

std::vector<nlohmann::json> ParseTrace(const std::string& text) {
    std::vector<nlohmann::json> trace;
    std::istringstream lines(text);
    // Blank lines are skipped because parsing an empty string throws.
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) trace.push_back(nlohmann::json::parse(line));
    return trace;
}
}  // namespace

RunResult RunDiagnosticsScript(const std::string& script) {
    std::ostringstream out;
    runner::ScenarioRunner::Options options = HarnessOptions("");
    options.diagnostics = true;
    RunResult result;
    {
        runner::ScenarioRunner r(options, out);
        std::istringstream in(script);
        result.status = r.Run(in);
    }
    result.trace = ParseTrace(out.str());
    return result;
}

StepRun::StepRun(const std::string& dataDir)
    : runner_(std::make_unique<runner::ScenarioRunner>(HarnessOptions(dataDir), out_)) {}

// Defaulted here, where ScenarioRunner is a complete type, as deleting the one runner_ holds
// requires.
StepRun::~StepRun() = default;

bool StepRun::Run(const std::string& script) {
    std::istringstream in(script);
    return runner_->Run(in) == 0;
}

// Reparses everything written since construction, so events of earlier runs come first. The status
// is not filled in; success is what Run returns.
RunResult StepRun::Result() const {
    RunResult result;
    result.trace = ParseTrace(out_.str());
    return result;
}

ScratchDir::ScratchDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("ringpour-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    // With an error code a failed removal is ignored; an exception leaving a destructor would end
    // the test process.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string ScratchDir::Write(const std::string& name, const std::string& text) const {
    const std::filesystem::path file = path_ / name;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned.
    std::ofstream(file) << text;
    return file.string();
}

// A file that cannot be opened yields an empty string.
std::string ReadAsset(const std::string& name) {
    std::ifstream in(std::string(RINGPOUR_ASSET_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string FlatLayout() {
    nlohmann::json root;
    root["columnCounts"] = nlohmann::json::array();
    // Each p gets one row of p positions, 1.2 apart and centred on x = 0: p = 2 gives -0.6 and
    // 0.6, p = 3 gives -1.2, 0 and 1.2. Dividing by 2.0 keeps the half step for even p.
    for (int p = 2; p <= 6; ++p) {
        nlohmann::json entry{{"columnCount", 1}, {"transform", nlohmann::json::array()}};
        for (int i = 0; i < p; ++i)
            entry["transform"].push_back({{"posx", (i - (p - 1) / 2.0) * 1.2}, {"posy", 0.0}, {"posz", 0.0}, {"rotx", 0}});
        root["columnCounts"].push_back(entry);
    }
    return root.dump();
}

}  // namespace testing_runner
