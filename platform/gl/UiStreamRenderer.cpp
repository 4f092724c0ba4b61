#include "platform/gl/UiStreamRenderer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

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
    glGenBuffers(1, &indices_);
    glBindVertexArray(vao_);
    // Every quad's two triangles, the same for all frames.
    std::vector<uint16_t> corners;
    corners.reserve(kMaxQuads * 6);
    for (uint16_t q = 0; q < kMaxQuads; ++q)
        for (uint16_t i : {0, 1, 2, 0, 2, 3}) corners.push_back(static_cast<uint16_t>(q * 4 + i));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(uint16_t)), corners.data(),
                 GL_STATIC_DRAW);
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
    glDeleteBuffers(1, &indices_);
    glDeleteVertexArrays(1, &vao_);
}

void UiStreamRenderer::Upload(engine::UiAtlas& atlas) {
    const int side = engine::UiAtlas::kPageSize;
    for (int i = 0; i < atlas.pageCount(); ++i) {
        const bool fresh = i >= static_cast<int>(pages_.size());
        if (fresh) pages_.push_back(NewPage());
        const engine::UiAtlas::Page& page = atlas.page(i);
        if (!fresh && !page.changed()) continue;
        // A new texture gets every row the page holds (a rebuilt device has nothing); else what changed.
        const glm::ivec4 box = fresh ? glm::ivec4(0, 0, side, page.rows()) : page.dirty;
        if (box.x >= box.z || box.y >= box.w) {
            atlas.MarkUploaded(i);
            continue;
        }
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
    // In small pieces: a driver that runs GL on a thread of its own (Mesa's threaded dispatch) queues
    // small uploads, but makes the game wait for its thread on large ones.
    const auto* data = reinterpret_cast<const uint8_t*>(list.vertices.data());
    for (size_t at = 0; at < bytes; at += kUploadPiece)
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(at),
                        static_cast<GLsizeiptr>(std::min(kUploadPiece, bytes - at)), data + at);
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
        // Quads past what the index buffer holds are left out (a UI never comes near).
        const int first = batch.first / 4, count = std::min(batch.count / 4, static_cast<int>(kMaxQuads) - first);
        if (count <= 0) continue;
        glDrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(static_cast<size_t>(first) * 6 * sizeof(uint16_t)));
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisable(GL_BLEND);
}

}  // namespace platform::gl
