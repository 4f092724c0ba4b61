#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine::testutil {

// A fresh, empty folder under the system temp folder, removed with everything in it when the
// TempDir goes away. Names are unique per process and per instance, so parallel test runs and
// tests within one run never share a folder.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // `name` inside the folder (it may hold subfolders), as a string.
    std::string File(std::string_view name) const;

private:
    std::filesystem::path path_;
};

}  // namespace engine::testutil
