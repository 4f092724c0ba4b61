#pragma once
#include <map>
#include <optional>
#include <string>

namespace engine {

// Where the game's shipped files (levels, layouts, fonts, pictures) come from: a folder on the
// desktop, the app package on Android, the preloaded files in a browser. Paths are relative to the
// asset root, with '/' between folders ("fonts/DejaVuSans-Bold.ttf").
class FileProvider {
public:
    virtual ~FileProvider() = default;
    // The whole file, bytes as they are; nullopt when it is missing or cannot be read.
    virtual std::optional<std::string> Read(const std::string& path) const = 0;
    // Where `path` is looked for, for log lines that say what is missing.
    virtual std::string Describe(const std::string& path) const { return path; }
};

// Files held in memory: the twin of a real provider in tests, and the store of a platform that
// has every asset preloaded.
class MemoryFiles : public FileProvider {
public:
    void Add(const std::string& path, std::string bytes) { files_[path] = std::move(bytes); }
    std::optional<std::string> Read(const std::string& path) const override {
        auto it = files_.find(path);
        if (it == files_.end()) return std::nullopt;
        return it->second;
    }

private:
    std::map<std::string, std::string> files_;
};

}  // namespace engine
