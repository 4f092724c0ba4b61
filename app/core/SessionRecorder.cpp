#include "app/core/SessionRecorder.h"

#include <cstdio>
#include <variant>

#include "engine/store/KeyValueStore.h"

namespace app {

namespace {
std::string OneLine(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

// Enough digits that the runner reads back the very same float.
std::string Exact(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return buffer;
}

std::string PointerLine(const engine::PointerInput& input) {
    using Type = engine::PointerInput::Type;
    const char* verb = input.type == Type::Press ? "press" : input.type == Type::Release ? "release" : "move";
    return std::string(verb) + " " + Exact(input.screen.x) + " " + Exact(input.screen.y);
}

std::string CallbackLine(const engine::HostCallback& cb) {
    return "callback " + cb.objectName + " " + cb.method + " " + OneLine(cb.text);
}
}  // namespace

SessionRecorder::SessionRecorder(AppCore& core, std::ostream& out) : core_(core), out_(out) {
    core_.AddWatcher(this);
    out_ << "# A session recorded by ringpour --record; replay it with ringpour --headless --script FILE.\n";
}

SessionRecorder::~SessionRecorder() {
    WriteIdleFrames();
    out_.flush();
}

void SessionRecorder::WriteStore() {
    out_ << "store clear\n";
    for (const auto& [key, value] : core_.services().store->All()) {
        if (const int* i = std::get_if<int>(&value)) out_ << "store int " << key << " " << *i << "\n";
        if (const float* f = std::get_if<float>(&value)) out_ << "store float " << key << " " << Exact(*f) << "\n";
        if (const std::string* s = std::get_if<std::string>(&value)) out_ << "store text " << key << " " << OneLine(*s) << "\n";
    }
}

void SessionRecorder::OnStarting(const std::vector<engine::HostCallback>& callbacks) {
    WriteIdleFrames();
    WriteStore();
    out_ << "seed " << core_.services().seed << "\n";
    before_.clear();
    for (const engine::HostCallback& cb : callbacks) before_.push_back(CallbackLine(cb));
    frameLine_ = "start";
}

void SessionRecorder::OnFrame(double, const std::vector<engine::PointerInput>& inputs,
                              const std::vector<engine::HostCallback>& callbacks) {
    before_.clear();
    for (const engine::HostCallback& cb : callbacks) before_.push_back(CallbackLine(cb));
    for (const engine::PointerInput& input : inputs) before_.push_back(PointerLine(input));
    frameLine_ = "frames 1";
}

void SessionRecorder::OnHostCall(const HostCall& call) {
    if (!call.wantsText) return;
    const std::string arg = call.args.empty() ? std::string() : OneLine(call.args.front());
    // An answer holds from then on, so each is written before the frame that asked.
    if (!call.reply) answers_.push_back("nullanswer " + call.method);
    else if (arg.empty() || arg.find(' ') != std::string::npos) return;  // the script's answer cannot name it
    else answers_.push_back("answer " + call.method + " " + arg + " " + OneLine(*call.reply));
}

void SessionRecorder::OnFrameDone() {
    if (frameLine_ == "frames 1" && before_.empty() && answers_.empty()) {
        ++idleFrames_;
        return;
    }
    WriteIdleFrames();
    for (const std::string& line : answers_) out_ << line << "\n";
    for (const std::string& line : before_) out_ << line << "\n";
    out_ << frameLine_ << "\n";
    out_.flush();
    before_.clear();
    answers_.clear();
}

void SessionRecorder::WriteIdleFrames() {
    if (idleFrames_ > 0) out_ << "frames " << idleFrames_ << "\n";
    idleFrames_ = 0;
}

}  // namespace app
