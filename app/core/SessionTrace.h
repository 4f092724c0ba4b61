#pragma once
#include <ostream>

#include "app/core/AppCore.h"
#include "app/core/Trace.h"

namespace app {

// Writes everything a session does as the runner's trace: host messages, log lines, store writes and
// sounds, each at the game's virtual time (0 until a core is watched and running). What it watches
// must not report to it once it is gone.
class SessionTrace : public CoreWatcher {
public:
    explicit SessionTrace(std::ostream& out) : trace_(out) {}
    void WatchLog(engine::Log& log);
    void WatchStore(engine::KeyValueStore& store);
    // The core's host calls and sounds, and its clock.
    void WatchCore(AppCore& core);
    Trace& trace() { return trace_; }
    // Sets the trace's clock to the game's.
    void SyncTime();

    void OnHostCall(const HostCall& call) override;
    void OnSound(const engine::AudioClip& clip) override;

private:
    AppCore* core_ = nullptr;
    Trace trace_;
};

}  // namespace app
