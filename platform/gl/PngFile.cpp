/*
 * Converts between RGBA images in memory and PNG data through libpng's simplified API. Read and
 * Decode differ in how they begin, from a file or from bytes, and share FinishRead for the pixels.
 * Failures come back as false or an empty image with `error` set; success leaves `error`
 * untouched.
 */
#include "platform/gl/PngFile.h"

#include <png.h>

#include <cstring>

namespace platform::gl {

bool PngFile::Write(const std::string& path, const RgbaImage& image, std::string& error) {
    // The row stride passed below is 0, meaning tightly packed rows, so libpng reads width *
    // height * 4 bytes: a 2x3 image must hold exactly 24.
    if (image.empty() || image.pixels.size() != static_cast<size_t>(image.size.x) * image.size.y * 4) {
        error = "no image to write";
        return false;
    }
    png_image out;
    std::memset(&out, 0, sizeof out);
    out.version = PNG_IMAGE_VERSION;
    out.width = static_cast<png_uint_32>(image.size.x);
    out.height = static_cast<png_uint_32>(image.size.y);
    out.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&out, path.c_str(), 0, image.pixels.data(), 0, nullptr)) {
        error = "cannot write " + path + ": " + out.message;
        return false;
    }
    return true;
}

namespace {
// Decodes an image whose reading `in` has begun.
RgbaImage FinishRead(png_image& in, const std::string& path, std::string& error) {
    // Must come after the begin call, which stores the file's own format here, and before
    // PNG_IMAGE_SIZE, which sizes the buffer from it. libpng converts other formats to RGBA.
    in.format = PNG_FORMAT_RGBA;
    RgbaImage image;
    image.size = {static_cast<int>(in.width), static_cast<int>(in.height)};
    image.pixels.resize(PNG_IMAGE_SIZE(in));
    if (!png_image_finish_read(&in, nullptr, image.pixels.data(), 0, nullptr)) {
        error = "cannot decode " + path + ": " + in.message;
        png_image_free(&in);
        return {};
    }
    return image;
}
}  // namespace

RgbaImage PngFile::Read(const std::string& path, std::string& error) {
    png_image in;
    // libpng expects a zeroed struct with its version set before reading begins.
    std::memset(&in, 0, sizeof in);
    in.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&in, path.c_str())) {
        error = "cannot read " + path + ": " + in.message;
        return {};
    }
    return FinishRead(in, path, error);
}

RgbaImage PngFile::Decode(const std::string& bytes, const std::string& name, std::string& error) {
    png_image in;
    std::memset(&in, 0, sizeof in);
    in.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&in, bytes.data(), bytes.size())) {
        error = "cannot read " + name + ": " + in.message;
        return {};
    }
    return FinishRead(in, name, error);
}

}  // namespace platform::gl
