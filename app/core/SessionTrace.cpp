/*
 * Stamps each reported event with the game's current time and passes it on to the trace, which
 * writes it out.
 */
#include "app/core/SessionTrace.h"

#include "engine/store/KeyValueStore.h"

namespace app {

void SessionTrace::WatchCore(AppCore& core) {
    core_ = &core;
    core.AddWatcher(this);
}

void SessionTrace::WatchLog(engine::Log& log) {
    log.AddSink([this](const engine::LogLine& line) {
        SyncTime();
        trace_.Log(line);
    });
}

void SessionTrace::WatchStore(engine::KeyValueStore& store) {
    store.SetObserver([this](const engine::StoreChange& change) {
        SyncTime();
        trace_.Store(change);
    });
}

// Logs and stores can be watched before a core is, so the pointer is tested first and the session
// is read only while running.
void SessionTrace::SyncTime() { trace_.SetTime(core_ && core_->running() ? core_->session().scene().time() : 0.0); }

void SessionTrace::OnHostCall(const HostCall& call) {
    SyncTime();
    trace_.Host(call.className, call.method, call.args, call.reply);
}

void SessionTrace::OnSound(const engine::AudioClip& clip) {
    SyncTime();
    trace_.Sound(clip);
}

}  // namespace app
