#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gl/GlApi.h"
#include "engine/render/UiAtlas.h"
#include "engine/render/UiDrawList.h"
#include "platform/gl/ShaderLibrary.h"

namespace platform::gl {

// Draws a frame's UI draw list: mirrors the UI atlas's pages as textures (uploading only what
// changed), streams the vertices into one buffer and issues one draw per batch. Knows nothing of
// what the UI shows.
class UiStreamRenderer {
public:
    explicit UiStreamRenderer(ShaderLibrary& shaders);
    ~UiStreamRenderer();
    UiStreamRenderer(const UiStreamRenderer&) = delete;
    UiStreamRenderer& operator=(const UiStreamRenderer&) = delete;

    // Draws over the bound framebuffer (its size is the list's target).
    void Draw(const engine::UiDrawList& list, engine::UiAtlas& atlas);

    static constexpr uint16_t kMaxQuads = 16383;  // what 16-bit indices reach
    static constexpr size_t kUploadPiece = 1024;  // bytes of vertices per upload call

private:
    void Upload(engine::UiAtlas& atlas);
    ShaderLibrary& shaders_;
    GLuint vao_ = 0, buffer_ = 0, indices_ = 0;
    size_t capacity_ = 0;  // bytes the buffer holds
    std::vector<GLuint> pages_;
};

}  // namespace platform::gl
