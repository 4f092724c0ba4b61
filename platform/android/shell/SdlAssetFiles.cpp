/*
 * Reads a whole shipped file into a string, after checking that its path stays below the asset
 * root.
 */
#include "platform/android/shell/SdlAssetFiles.h"

#include <SDL.h>

#include <sstream>

namespace platform::android {

bool SdlAssetFiles::StaysInside(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    std::stringstream parts(path);
    // Whole parts are compared, so "a/../b" is refused while "a..b/c" passes.
    for (std::string part; std::getline(parts, part, '/');)
        if (part == "..") return false;
    return true;
}

std::string SdlAssetFiles::Describe(const std::string& path) const {
    return root_.empty() ? "assets/" + path : root_ + "/" + path;
}

std::optional<std::string> SdlAssetFiles::Read(const std::string& path) const {
    if (!StaysInside(path)) return std::nullopt;
    const std::string full = root_.empty() ? path : root_ + "/" + path;
    SDL_RWops* file = SDL_RWFromFile(full.c_str(), "rb");
    if (!file) return std::nullopt;
    // An empty file gives an empty string; only a refused path or a failed open gives nullopt.
    std::string bytes;
    char buffer[16384];
    for (size_t got; (got = SDL_RWread(file, buffer, 1, sizeof buffer)) > 0;) bytes.append(buffer, got);
    SDL_RWclose(file);
    return bytes;
}

}  // namespace platform::android
