#pragma once
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// Writes the trace: one JSON object per line, each starting with "t" (virtual seconds since start)
// and "ev" (its kind), in the order things happen.
class Trace {
public:
    explicit Trace(std::ostream& out) : out_(out) {}
    void SetTime(double t) { time_ = t; }
    // `members` must be an object; its members follow "t" and "ev" in their order.
    void Emit(const std::string& ev, const nlohmann::ordered_json& members = nlohmann::ordered_json::object());

private:
    std::ostream& out_;
    double time_ = 0;
};

}  // namespace app
