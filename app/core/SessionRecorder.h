#pragma once
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/core/AppCore.h"

namespace app {

// Writes a session as it is played, as a scenario script that the headless runner replays to the
// same trace: the store as it was at the start, the seed, then step by step the host's answers to the
// game's queries, the host's callbacks and the pointer events each frame took (a key or a tap is
// written as the pointer events it became), the back key, and `frames N` for the frames between.
// Watches the core from construction on and writes each step once the next begins, so a session that
// crashes keeps its script up to there. Texts with a line break cannot be written (a script line
// holds them) and are cut at it; a query whose argument is empty or holds a space cannot be answered
// by a script and is left to the runner's empty answer.
class SessionRecorder : public CoreWatcher {
public:
    SessionRecorder(AppCore& core, std::ostream& out);
    // A recorder writing the file at `path`; null, after one error line, when it cannot be written.
    static std::unique_ptr<SessionRecorder> ToFile(AppCore& core, const std::string& path);
    ~SessionRecorder() override;

    void OnStarting(const std::vector<engine::HostCallback>& callbacks) override;
    void OnFrame(double dt, const std::vector<engine::PointerInput>& inputs,
                 const std::vector<engine::HostCallback>& callbacks) override;
    void OnBack() override;
    void OnHostCall(const HostCall& call) override;

private:
    // One step of the session: what must be set or queued first, then the line that runs it.
    struct Step {
        std::vector<std::string> answers;  // the host's answers given while it ran
        std::vector<std::string> lines;    // callbacks and pointer events it took
        std::string run;                   // "start", "frames 1" or "back"; empty: none yet
    };
    void Begin(Step step);
    void Flush();
    void WriteStore();

    std::unique_ptr<std::ostream> file_;  // ToFile's
    AppCore& core_;
    std::ostream& out_;
    Step step_;
    long long idleFrames_ = 0;  // frames with nothing to say, not written yet
};

}  // namespace app
