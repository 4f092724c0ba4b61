/*
 * Turns engine events into single-line JSON. The event helpers build the members of their kind and
 * hand them to Emit, which puts time and kind in front and writes the line. The time is whatever
 * SetTime stored last, so callers set it before reporting an event.
 */
#include "app/core/Trace.h"

#include <cmath>
#include <type_traits>
#include <variant>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/bridge/HostMessages.h"
#include "game/core/GameManager.h"

namespace app {

void Trace::Emit(const std::string& ev, const nlohmann::ordered_json& members) {
    nlohmann::ordered_json line;
    // Frame times are sums of 1/fps; round away the float noise so 0.5 reads 0.5.
    line["t"] = std::round(time_ * 1e6) / 1e6;
    line["ev"] = ev;
    for (const auto& [key, value] : members.items()) line[key] = value;
    // An indent of -1 keeps the object on one line, and invalid UTF-8 is replaced instead of
    // throwing.
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
}

void Trace::Log(const engine::LogLine& line) {
    Emit("log", {{"level", line.level == engine::LogLevel::Info ? "info" : "error"}, {"text", line.text}});
}

void Trace::Store(const engine::StoreChange& change) {
    if (change.op == engine::StoreChange::Op::Clear) {
        Emit("store", {{"op", "clear"}});
        return;
    }
    nlohmann::ordered_json m = {{"op", "set"}, {"key", change.key}};
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            // Chosen at compile time from the type the variant holds; whatever is neither int nor
            // float is labelled text.
            m["type"] = std::is_same_v<V, int> ? "int" : std::is_same_v<V, float> ? "float" : "text";
            m["value"] = v;
        },
        change.value);
    Emit("store", m);
}

void Trace::Host(const std::string& className, const std::string& method, const std::vector<std::string>& args,
                 const std::optional<std::string>& reply) {
    nlohmann::ordered_json m;
    m["msg"] = method;
    m["arg"] = args.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(args.front());
    if (reply) m["reply"] = *reply;
    // For a foreign class with arguments "a" and "b", `arg` holds "a" and `args` holds both.
    if (className != game::host::kHostClass) {
        m["class"] = className;
        if (args.size() > 1) m["args"] = args;
    }
    Emit("host", m);
}

void Trace::Sound(const engine::AudioClip& clip) {
    // Clips are matched by address, not content. A clip listed at 2 and 5 reports 5, since the
    // loop runs on.
    int index = -1;
    if (auto* gm = game::GameManager::instance.Get())
        for (size_t i = 0; i < gm->audioClips.size(); ++i)
            if (gm->audioClips[i] && gm->audioClips[i].get() == &clip) index = static_cast<int>(i);
    Emit("sound", {{"clip", index}});
}

}  // namespace app
