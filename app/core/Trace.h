#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
struct AudioClip;
struct LogLine;
struct StoreChange;
}  // namespace engine

namespace app {

// Writes the trace: one JSON object per line, each starting with "t" (virtual seconds since start)
// and "ev" (its kind), in the order things happen. The event helpers give every front end (the
// headless runner, the browser page) the same event shapes.
class Trace {
public:
    explicit Trace(std::ostream& out) : out_(out) {}
    void SetTime(double t) { time_ = t; }
    // `members` must be an object; its members follow "t" and "ev" in their order.
    void Emit(const std::string& ev, const nlohmann::ordered_json& members = nlohmann::ordered_json::object());

    // A `log` event for one log line.
    void Log(const engine::LogLine& line);
    // A `store` event for one stored write or clear.
    void Store(const engine::StoreChange& change);
    // A `host` event for one message: `arg` null when the method was called with no argument;
    // `reply` only for queries. Classes other than the game's host class are named.
    void Host(const std::string& className, const std::string& method, const std::vector<std::string>& args,
              const std::optional<std::string>& reply);
    // A `sound` event: the index of `clip` among the game manager's clips (-1 when it is none of them).
    void Sound(const engine::AudioClip& clip);

private:
    std::ostream& out_;
    double time_ = 0;
};

}  // namespace app
