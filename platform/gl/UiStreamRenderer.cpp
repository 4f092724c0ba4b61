#include "platform/gl/UiStreamRenderer.h"

#include <algorithm>
#include <cstddef>

namespace platform::gl {

namespace {

GLuint NewPage() {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const int side = engine::UiAtlas::kPageSize;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

void Attribute(GLuint location, int floats, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, sizeof(engine::UiVertex),
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

UiStreamRenderer::UiStreamRenderer(ShaderLibrary& shaders) : shaders_(shaders) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    using V = engine::UiVertex;
    Attribute(0, 2, offsetof(V, position));
    Attribute(1, 2, offsetof(V, local));
    Attribute(2, 2, offsetof(V, uv));
    Attribute(3, 2, offsetof(V, half));
    Attribute(4, 4, offsetof(V, shape));
    Attribute(5, 4, offsetof(V, top));
    Attribute(6, 4, offsetof(V, bottom));
    Attribute(7, 4, offsetof(V, mode));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

UiStreamRenderer::~UiStreamRenderer() {
    if (!pages_.empty()) glDeleteTextures(static_cast<GLsizei>(pages_.size()), pages_.data());
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

void UiStreamRenderer::Upload(engine::UiAtlas& atlas) {
    const int side = engine::UiAtlas::kPageSize;
    for (int i = 0; i < atlas.pageCount(); ++i) {
        const bool fresh = i >= static_cast<int>(pages_.size());
        if (fresh) pages_.push_back(NewPage());
        const engine::UiAtlas::Page& page = atlas.page(i);
        if (!fresh && !page.changed()) continue;
        // A new texture gets every row in use (a rebuilt device has nothing); else what changed.
        const glm::ivec4 box = fresh ? glm::ivec4(0, 0, side, std::max(page.top, 1)) : page.dirty;
        glBindTexture(GL_TEXTURE_2D, pages_[static_cast<size_t>(i)]);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, side);
        const uint8_t* first = page.pixels.data() + (static_cast<size_t>(box.y) * side + box.x) * 4;
        glTexSubImage2D(GL_TEXTURE_2D, 0, box.x, box.y, box.z - box.x, box.w - box.y, GL_RGBA, GL_UNSIGNED_BYTE, first);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        atlas.MarkUploaded(i);
    }
}

void UiStreamRenderer::Draw(const engine::UiDrawList& list, engine::UiAtlas& atlas) {
    Upload(atlas);
    if (list.vertices.empty()) return;
    const size_t bytes = list.vertices.size() * sizeof(engine::UiVertex);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // A fresh store every frame: the GPU may still be reading last frame's vertices, and writing
    // into those would make the driver wait or copy.
    capacity_ = std::max(capacity_, bytes);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.vertices.data());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // the UI shader writes premultiplied colour
    shaders_.ui.Use();
    shaders_.ui.Set("uTarget", glm::vec2(list.target));
    shaders_.ui.Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    GLuint bound = 0;
    for (const engine::UiBatch& batch : list.batches) {
        if (batch.page >= 0 && batch.page < static_cast<int>(pages_.size()) && pages_[static_cast<size_t>(batch.page)] != bound) {
            bound = pages_[static_cast<size_t>(batch.page)];
            glBindTexture(GL_TEXTURE_2D, bound);
        }
        glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisable(GL_BLEND);
}

}  // namespace platform::gl
