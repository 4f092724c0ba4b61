#pragma once
#include <optional>
#include <string>

#include "engine/files/FileProvider.h"

namespace platform::android {

// The game's shipped files through SDL's file access. On Android SDL_RWFromFile reads a relative
// path from the app package's assets (through the AssetManager); elsewhere it reads from `root`.
// A path that would leave the asset root (absolute, or with a ".." part) reads as missing.
class SdlAssetFiles : public engine::FileProvider {
public:
    // `root`: prefixed to every path ("" on Android, where the package's assets are the root).
    explicit SdlAssetFiles(std::string root = "") : root_(std::move(root)) {}
    std::optional<std::string> Read(const std::string& path) const override;
    std::string Describe(const std::string& path) const override;

    static bool StaysInside(const std::string& path);

private:
    std::string root_;
};

}  // namespace platform::android
