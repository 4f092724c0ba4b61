/*
 * Writes a session as a text script that can be replayed. The current step stays in step_ until
 * the next one begins, because answers from the host arrive while it runs and have to stand before
 * it in the script. Begin writes out the old step and takes the new one, and frames in which
 * nothing happened are only counted, to be written as a single line.
 */
#include "app/core/SessionRecorder.h"

#include <cstdio>
#include <fstream>
#include <variant>

#include "engine/store/KeyValueStore.h"

namespace app {

namespace {
// The script holds one entry per line, so text is cut at its first line break; text without one is
// kept whole.
std::string OneLine(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

// Enough digits that the runner reads back the very same float.
std::string Exact(float value) {
    // Nine digits with sign, point and exponent, as in -1.17549435e-38, take 15 characters, so the
    // buffer has room to spare.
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

std::unique_ptr<SessionRecorder> SessionRecorder::ToFile(AppCore& core, const std::string& path) {
    auto file = std::make_unique<std::ofstream>(path);
    if (!*file) {
        core.log().Error("Cannot write the recording " + path);
        return nullptr;
    }
    // The recorder keeps a reference to the stream itself. Moving the pointer into file_ does not
    // move the stream, so the reference stays valid.
    auto recorder = std::make_unique<SessionRecorder>(core, *file);
    recorder->file_ = std::move(file);
    return recorder;
}

// Flush may add the last frame to the idle count, so the count is written after it.
SessionRecorder::~SessionRecorder() {
    Flush();
    if (idleFrames_ > 0) out_ << "frames " << idleFrames_ << "\n";
    out_.flush();
}

void SessionRecorder::WriteStore() {
    // Clearing first makes a replay start from exactly the entries below, whatever the store held
    // before.
    out_ << "store clear\n";
    for (const auto& [key, value] : core_.services().store->All()) {
        if (const int* i = std::get_if<int>(&value)) out_ << "store int " << key << " " << *i << "\n";
        if (const float* f = std::get_if<float>(&value)) out_ << "store float " << key << " " << Exact(*f) << "\n";
        if (const std::string* s = std::get_if<std::string>(&value)) out_ << "store text " << key << " " << OneLine(*s) << "\n";
    }
}

void SessionRecorder::Flush() {
    // Three empty frames followed by one with a press come out as "frames 3", the press line and
    // "frames 1". A frame in which the host answered a query is not idle, since its answer has to
    // be written.
    const bool idle = step_.run == "frames 1" && step_.lines.empty() && step_.answers.empty();
    if (step_.run.empty() || idle) {
        if (idle) ++idleFrames_;
        return;
    }
    if (idleFrames_ > 0) out_ << "frames " << idleFrames_ << "\n";
    idleFrames_ = 0;
    for (const std::string& line : step_.answers) out_ << line << "\n";
    for (const std::string& line : step_.lines) out_ << line << "\n";
    out_ << step_.run << "\n";
    // Flushed after each written step, so a run that ends abruptly still leaves its earlier steps
    // in the file.
    out_.flush();
}

void SessionRecorder::Begin(Step step) {
    Flush();
    step_ = std::move(step);
}

void SessionRecorder::OnStarting(const std::vector<engine::HostCallback>& callbacks) {
    // Writes the last step of any earlier run before the store is dumped. Flush only counts an
    // idle step, so the count is written separately below, and step_ is then empty and can be
    // assigned directly.
    Begin({});
    if (idleFrames_ > 0) out_ << "frames " << idleFrames_ << "\n";
    idleFrames_ = 0;
    WriteStore();
    out_ << "seed " << core_.services().seed << "\n";
    Step start{{}, {}, "start"};
    for (const engine::HostCallback& cb : callbacks) start.lines.push_back(CallbackLine(cb));
    step_ = std::move(start);
}

void SessionRecorder::OnFrame(double, const std::vector<engine::PointerInput>& inputs,
                              const std::vector<engine::HostCallback>& callbacks) {
    Step frame{{}, {}, "frames 1"};
    for (const engine::HostCallback& cb : callbacks) frame.lines.push_back(CallbackLine(cb));
    for (const engine::PointerInput& input : inputs) frame.lines.push_back(PointerLine(input));
    Begin(std::move(frame));
}

void SessionRecorder::OnBack() { Begin({{}, {}, "back"}); }

void SessionRecorder::OnHostCall(const HostCall& call) {
    // Calls that want no text leave no line in the script.
    if (!call.wantsText) return;
    const std::string arg = call.args.empty() ? std::string() : OneLine(call.args.front());
    // An answer holds from then on, so each is written before the step that asked.
    if (!call.reply) step_.answers.push_back("nullanswer " + call.method);
    else if (!arg.empty() && arg.find(' ') == std::string::npos)
        step_.answers.push_back("answer " + call.method + " " + arg + " " + OneLine(*call.reply));
}

}  // namespace app
