// The browser build's PNG reader: the desktop PngFile's interface over stb_image (no libpng in the
// browser build). Pages do not write files, so Write reports that it cannot.
#include "platform/gl/PngFile.h"

// (stb_image's code is compiled once, with the engine.)
#include <stb/stb_image.h>

namespace platform::gl {

bool PngFile::Write(const std::string& path, const RgbaImage&, std::string& error) {
    error = "the browser build writes no files: " + path;
    return false;
}

RgbaImage PngFile::Read(const std::string& path, std::string& error) {
    RgbaImage image;
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        error = "cannot read " + path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        return image;
    }
    image.size = {w, h};
    image.pixels.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return image;
}

RgbaImage PngFile::Decode(const std::string& bytes, const std::string& name, std::string& error) {
    RgbaImage image;
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                  static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
        error = "cannot decode " + name + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        return image;
    }
    image.size = {w, h};
    image.pixels.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return image;
}

}  // namespace platform::gl
