#include "app/core/Trace.h"

#include <cmath>

namespace app {

void Trace::Emit(const std::string& ev, const nlohmann::ordered_json& members) {
    nlohmann::ordered_json line;
    // Frame times are sums of 1/fps; round away the float noise so 0.5 reads 0.5.
    line["t"] = std::round(time_ * 1e6) / 1e6;
    line["ev"] = ev;
    for (const auto& [key, value] : members.items()) line[key] = value;
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
}

}  // namespace app
