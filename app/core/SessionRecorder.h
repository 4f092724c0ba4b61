#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "app/core/AppCore.h"

namespace app {

// Writes a session as it is played, as a scenario script that the headless runner replays to the
// same trace: the store as it was at the start, the seed, then frame by frame the host's answers to
// the game's queries, the host's callbacks and the pointer events each frame took (a key or a tap is
// written as the pointer events it became), with `frames N` for the frames between. Watches the core
// from construction on and writes each frame as it ends, so a session that crashes keeps its script up
// to the last whole frame. Texts with a line break cannot be written (a script line holds them) and
// are cut at it.
class SessionRecorder : public CoreWatcher {
public:
    SessionRecorder(AppCore& core, std::ostream& out);
    ~SessionRecorder() override;

    void OnStarting(const std::vector<engine::HostCallback>& callbacks) override;
    void OnFrame(double dt, const std::vector<engine::PointerInput>& inputs,
                 const std::vector<engine::HostCallback>& callbacks) override;
    void OnFrameDone() override;
    void OnHostCall(const HostCall& call) override;

private:
    void WriteStore();
    void WriteIdleFrames();

    AppCore& core_;
    std::ostream& out_;
    std::vector<std::string> before_;  // lines that must come before the frame runs
    std::vector<std::string> answers_;  // the host's answers given in the frame running
    std::string frameLine_;             // what runs the frame: "start" or "frames 1"
    long long idleFrames_ = 0;          // frames since the last written one with nothing to say
};

}  // namespace app
