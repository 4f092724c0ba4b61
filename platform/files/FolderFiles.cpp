#include "platform/files/FolderFiles.h"

#include <filesystem>
#include <fstream>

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
    // Read in one piece: copying through the stream buffer goes a character at a time, which the
    // browser build feels while it starts.
    std::ifstream in(full, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    std::string bytes(static_cast<size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), size)) return std::nullopt;
    return bytes;
}

}  // namespace platform
