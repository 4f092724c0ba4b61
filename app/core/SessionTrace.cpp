#include "app/core/SessionTrace.h"

#include <type_traits>
#include <variant>

#include "engine/store/KeyValueStore.h"
#include "game/bridge/HostMessages.h"
#include "game/core/GameManager.h"

namespace app {

void SessionTrace::WatchCore(AppCore& core) {
    core_ = &core;
    core.AddWatcher(this);
}

void SessionTrace::WatchLog(engine::Log& log) {
    log.AddSink([this](const engine::LogLine& line) {
        SyncTime();
        trace_.Emit("log", {{"level", line.level == engine::LogLevel::Info ? "info" : "error"}, {"text", line.text}});
    });
}

void SessionTrace::WatchStore(engine::KeyValueStore& store) {
    store.SetObserver([this](const engine::StoreChange& change) {
        SyncTime();
        if (change.op == engine::StoreChange::Op::Clear) {
            trace_.Emit("store", {{"op", "clear"}});
            return;
        }
        nlohmann::ordered_json m = {{"op", "set"}, {"key", change.key}};
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                m["type"] = std::is_same_v<V, int> ? "int" : std::is_same_v<V, float> ? "float" : "text";
                m["value"] = v;
            },
            change.value);
        trace_.Emit("store", m);
    });
}

void SessionTrace::SyncTime() { trace_.SetTime(core_ && core_->running() ? core_->session().scene().time() : 0.0); }

void SessionTrace::OnHostCall(const HostCall& call) {
    SyncTime();
    nlohmann::ordered_json m;
    m["msg"] = call.method;
    m["arg"] = call.args.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(call.args.front());
    if (call.reply) m["reply"] = *call.reply;
    if (call.className != game::host::kHostClass) {
        m["class"] = call.className;
        if (call.args.size() > 1) m["args"] = call.args;
    }
    trace_.Emit("host", m);
}

void SessionTrace::OnSound(const engine::AudioClip& clip) {
    int index = -1;
    if (auto* gm = game::GameManager::instance.Get())
        for (size_t i = 0; i < gm->audioClips.size(); ++i)
            if (gm->audioClips[i] && gm->audioClips[i].get() == &clip) index = static_cast<int>(i);
    SyncTime();
    trace_.Emit("sound", {{"clip", index}});
}

}  // namespace app
