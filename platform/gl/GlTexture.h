#pragma once
#include <cstdint>

#include "platform/gl/GlApi.h"
#include <glm/glm.hpp>

namespace platform::gl {

// An owned 2D texture: RGBA with straight or premultiplied alpha, or a single coverage channel;
// linear filtering, clamped edges.
class GlTexture {
public:
    enum class Format { Rgba, PremultipliedRgba, Alpha };
    GlTexture() = default;
    GlTexture(Format format, glm::ivec2 size, const uint8_t* pixels);
    ~GlTexture();
    GlTexture(GlTexture&& other) noexcept;
    GlTexture& operator=(GlTexture&& other) noexcept;
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    // Takes over a texture made elsewhere (a render target's colour buffer).
    static GlTexture Adopt(GLuint id, Format format, glm::ivec2 size);
    GLuint id() const { return id_; }
    glm::ivec2 size() const { return size_; }
    Format format() const { return format_; }
    explicit operator bool() const { return id_ != 0; }
    void Bind(int unit = 0) const;

private:
    GLuint id_ = 0;
    glm::ivec2 size_{0};
    Format format_ = Format::Rgba;
};

}  // namespace platform::gl
