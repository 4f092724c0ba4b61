// The scenario script's command parser over hostile lines, on one runner kept for the whole run.
// Lines that would read files, start or stop the game or run frames are left out: the parser of
// every other command (numbers, names, free text, comments) must answer each line with success or
// one error event, never a crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "app/runner/ScenarioRunner.h"

namespace {

bool LeftOut(const std::string& line) {
    std::istringstream words(line.substr(0, line.find('#')));  // the runner drops comments first
    std::string command;
    words >> command;
    return command == "resource" || command == "start" || command == "restart" || command == "advance" ||
           command == "tap" || command == "click";
}

runner::ScenarioRunner& Runner() {
    static std::ostringstream trace;
    static const auto runner = [] {
        runner::ScenarioRunner::Options options;
        options.assetDir = RINGPOUR_ASSET_DIR;
        return std::make_unique<runner::ScenarioRunner>(options, trace);
    }();
    trace.str("");
    return *runner;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    runner::ScenarioRunner& runner = Runner();
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; std::getline(script, line);)
        if (!LeftOut(line)) runner.Execute(line);
    return 0;
}
