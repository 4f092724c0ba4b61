#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RgbaImage.h"

namespace platform::gl {

using engine::RgbaImage;

// RGBA images to and from PNG files (libpng).
class PngFile {
public:
    // False, with the reason in `error`, when the file cannot be written.
    static bool Write(const std::string& path, const RgbaImage& image, std::string& error);
    // An empty image, with the reason in `error`, when the file cannot be read as a PNG.
    static RgbaImage Read(const std::string& path, std::string& error);
    // The same for a PNG held in memory; `name` says which picture it is in `error`.
    static RgbaImage Decode(const std::string& bytes, const std::string& name, std::string& error);
};

}  // namespace platform::gl
