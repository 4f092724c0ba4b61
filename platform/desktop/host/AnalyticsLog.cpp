/*
 * Appends each event as one JSON object on its own line, opening the file anew for every call, so
 * no handle is held between events.
 */
#include "platform/desktop/host/AnalyticsLog.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace platform::desktop {

namespace {
std::string NowUtc() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder is the part of a second strftime cannot print: 1700000000042 ms leaves 42,
    // written as .042Z.
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char full[48];
    std::snprintf(full, sizeof full, "%s.%03dZ", text, static_cast<int>(millis));
    return full;
}
}  // namespace

bool AnalyticsLog::Append(const std::string& event, const std::string& argument) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    std::ofstream out(path_, std::ios::app);
    if (!out) return false;
    nlohmann::ordered_json line;
    line["time"] = NowUtc();
    line["event"] = event;
    line["arg"] = argument;
    // Invalid UTF-8 in an event becomes the replacement character; the default handler would throw
    // instead.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return static_cast<bool>(out.flush());
}

}  // namespace platform::desktop
