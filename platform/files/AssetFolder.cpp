/*
 * Works out where the shipped files lie by trying one source after another and returning at the
 * first that answers, with the program's own path as the starting point for the search.
 */
#include "platform/files/AssetFolder.h"

#include <cstdlib>
#include <filesystem>

namespace platform {

namespace fs = std::filesystem;

std::string AssetFolder::Find(const std::string& given, const std::string& executable, const std::string& marker) {
    if (!given.empty()) return given;
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("RINGPOUR_ASSETS"); env && *env) return env;
    std::error_code ec;
    fs::path dir = fs::absolute(fs::path(executable), ec).parent_path();
    if (ec) return "";
    if (fs::is_regular_file(dir / "assets" / marker, ec)) return (dir / "assets").string();
    // The root is its own parent, which ends the climb.
    for (fs::path up = dir; up.has_parent_path() && up != up.parent_path();) {
        up = up.parent_path();
        if (fs::is_regular_file(up / "assets" / marker, ec)) return (up / "assets").string();
    }
    return "";
}

std::string AssetFolder::Executable(const char* argv0) {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self.string();
    return argv0 ? argv0 : "";
}

}  // namespace platform
