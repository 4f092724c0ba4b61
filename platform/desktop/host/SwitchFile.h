#pragma once
#include <map>
#include <optional>
#include <string>

namespace platform::desktop {

// The host's stored switches ("getSP" / "setSP"): key -> value texts in a small JSON file, rewritten
// whole (through a temporary file and a rename) on every change so a crash never leaves half a file.
class SwitchFile {
public:
    explicit SwitchFile(std::string path);
    std::optional<std::string> Get(const std::string& key) const;
    // False when the file could not be written (the value is still kept for this run).
    bool Set(const std::string& key, const std::string& value);
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::map<std::string, std::string> values_;
};

}  // namespace platform::desktop
