// Host callbacks over hostile names and texts, delivered to the running game: the input is
// "OBJECT\nMETHOD\nTEXT". Each is queued and delivered on the next frame, to a registered method
// of an active object, or dropped with one error line; nothing the host sends may crash the game.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "app/runner/ScenarioRunner.h"

namespace {

runner::ScenarioRunner& Runner() {
    static std::ostringstream trace;
    static const auto runner = [] {
        runner::ScenarioRunner::Options options;
        options.assetDir = RINGPOUR_ASSET_DIR;
        auto made = std::make_unique<runner::ScenarioRunner>(options, trace);
        made->Execute("start");
        made->Execute("click startBtn");
        return made;
    }();
    trace.str("");
    return *runner;
}

std::string Field(std::istringstream& in) {
    std::string field;
    std::getline(in, field);
    return field;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    runner::ScenarioRunner& runner = Runner();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const std::string object = Field(in);
    const std::string method = Field(in);
    std::string text;
    std::getline(in, text, '\0');
    if (object.empty() || method.empty() || object.find(' ') != std::string::npos ||
        method.find(' ') != std::string::npos || text.find('\n') != std::string::npos)
        return 0;  // not one callback line of the script
    runner.Execute("callback " + object + " " + method + " " + text);
    runner.Advance(1.0 / 60);
    return 0;
}
