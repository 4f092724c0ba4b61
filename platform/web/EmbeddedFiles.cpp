/*
 * Finds a path by exact match in the compiled-in table and returns a copy of its bytes.
 */
#include "platform/web/EmbeddedFiles.h"

namespace platform::web {

std::optional<std::string> EmbeddedFiles::Read(const std::string& path) const {
    for (size_t i = 0; i < count_; ++i)
        if (path == files_[i].path) return std::string(reinterpret_cast<const char*>(files_[i].bytes), files_[i].size);
    return std::nullopt;
}

}  // namespace platform::web
