#include "platform/files/FolderFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>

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
    std::ifstream in(full, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return bytes.str();
}

}  // namespace platform
