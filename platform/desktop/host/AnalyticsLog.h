#pragma once
#include <string>

namespace platform::desktop {

// Analytics events the host records, appended as JSON lines: {"time": ISO 8601 UTC, "event": ...,
// "arg": ...}.
class AnalyticsLog {
public:
    explicit AnalyticsLog(std::string path) : path_(std::move(path)) {}
    // False when the line could not be written.
    bool Append(const std::string& event, const std::string& argument);
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace platform::desktop
