#include "platform/files/FolderFiles.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace platform {

namespace fs = std::filesystem;

std::string FolderFiles::PathOf(const std::string& path) const {
    const fs::path relative(path);
    if (path.empty() || relative.is_absolute() || relative.has_root_name()) return "";
    for (const fs::path& part : relative)
        if (part == "..") return "";
    return (fs::path(root_) / relative).string();
}

std::optional<std::string> FolderFiles::Read(const std::string& path) const {
    const std::string full = PathOf(path);
    std::error_code ec;
    if (full.empty() || !fs::is_regular_file(full, ec)) return std::nullopt;
    // Read through the C library: a character-at-a-time copy through a stream buffer,
    // and the locale set-up a first file stream makes, are felt while the browser build starts.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(full.c_str(), "rb"), &std::fclose);
    if (!file) return std::nullopt;
    std::string bytes;
    char chunk[16384];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;) bytes.append(chunk, got);
    if (std::ferror(file.get())) return std::nullopt;
    return bytes;
}

}  // namespace platform
