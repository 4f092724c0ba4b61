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
#include "engine/store/KeyValueStore.h"

namespace {

bool LeftOut(const std::string& line) {
    std::istringstream words(line.substr(0, line.find('#')));  // the runner drops comments first
    std::string command;
    words >> command;
    return command == "resource" || command == "start" || command == "restart" || command == "advance" ||
           command == "tap" || command == "click";
}

// One runner serves many inputs (making one opens a store); it is made anew now and then so that
// the answers the inputs set do not pile up. The store is emptied before every input: each input
// then starts from the same store (a finding replays from its input alone), and a "dump" lists only
// what that input stored instead of everything stored since the runner was made.
runner::ScenarioRunner& Runner() {
    constexpr int kInputsPerRunner = 20000;
    static std::ostringstream trace;
    static std::unique_ptr<runner::ScenarioRunner> runner;
    static int served = 0;
    if (!runner || ++served % kInputsPerRunner == 0) {
        runner.reset();
        runner::ScenarioRunner::Options options;
        options.assetDir = RINGPOUR_ASSET_DIR;
        runner = std::make_unique<runner::ScenarioRunner>(options, trace);
    }
    trace.str("");
    if (!runner->store().All().empty()) runner->store().ClearAll();  // a clear is a commit: skipped when empty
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
