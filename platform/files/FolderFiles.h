#pragma once
#include <optional>
#include <string>

#include "engine/files/FileProvider.h"

namespace platform {

// The game's files in a folder of the machine. A path that would leave the folder (absolute, or
// with a ".." part) reads as missing, so a name from a configuration can never reach other files.
class FolderFiles : public engine::FileProvider {
public:
    explicit FolderFiles(std::string root) : root_(std::move(root)) {}
    std::optional<std::string> Read(const std::string& path) const override;
    std::string Describe(const std::string& path) const override { return PathOf(path); }
    // The machine path of `path` inside the folder ("" when it would leave the folder), for
    // libraries that open files by name.
    std::string PathOf(const std::string& path) const;
    const std::string& root() const { return root_; }

private:
    std::string root_;
};

}  // namespace platform
