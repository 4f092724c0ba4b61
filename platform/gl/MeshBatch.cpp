/*
 * Streams per-copy data into one growing vertex buffer and draws a mesh or quad many times from
 * it. Draw and DrawQuads bind the caller's vertex array first and then call Upload, which leaves
 * the buffer bound, so the attribute pointers set next are recorded in that vertex array and refer
 * to the fresh data.
 */
#include "platform/gl/MeshBatch.h"

#include <cstddef>
#include <numeric>

namespace platform::gl {

MeshBatch::Instance MeshBatch::Make(const glm::mat4& model, glm::vec4 color, glm::vec4 color2, float gloss, float shininess) {
    // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2 scales
    // a normal's x by 0.5. The model's 3x3 part must be invertible.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    return {model, normal[0], normal[1], normal[2], color, color2, {gloss, shininess}};
}

MeshBatch::MeshBatch() { glGenBuffers(1, &buffer_); }
MeshBatch::~MeshBatch() { glDeleteBuffers(1, &buffer_); }

void MeshBatch::Upload(const void* data, size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    if (bytes > capacity_) {
        // Growing at least twofold keeps reallocations rare: with 1000 bytes held, a request for
        // 1200 allocates 2000 and one for 5000 allocates 5000.
        capacity_ = std::max(bytes, capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

void MeshBatch::Draw(const GpuMesh& mesh, const Instance* instances, int count) {
    if (count <= 0) return;
    glBindVertexArray(mesh.vao);
    Upload(instances, sizeof(Instance) * static_cast<size_t>(count));
    const GLsizei stride = sizeof(Instance);
    auto attribute = [&](GLuint location, GLint size, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
        glVertexAttribDivisor(location, 1);
    };
    // A mat4 input takes four consecutive locations, one per column, here 2 to 5.
    for (GLuint c = 0; c < 4; ++c) attribute(2 + c, 4, offsetof(Instance, model) + c * sizeof(glm::vec4));
    attribute(6, 3, offsetof(Instance, normal0));
    attribute(7, 3, offsetof(Instance, normal1));
    attribute(8, 3, offsetof(Instance, normal2));
    attribute(9, 4, offsetof(Instance, color));
    attribute(10, 4, offsetof(Instance, color2));
    attribute(11, 2, offsetof(Instance, surface));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, count);
}

void MeshBatch::DrawQuads(GLuint quadVao, const float* data, int count, const std::vector<int>& sizes) {
    if (count <= 0) return;
    const int floats = std::accumulate(sizes.begin(), sizes.end(), 0);
    glBindVertexArray(quadVao);
    Upload(data, sizeof(float) * static_cast<size_t>(floats) * static_cast<size_t>(count));
    size_t offset = 0;
    for (size_t i = 0; i < sizes.size(); ++i) {
        const GLuint location = static_cast<GLuint>(2 + i);
        glEnableVertexAttribArray(location);
        // Sizes {4, 2} give a stride of 24 bytes, with location 2 at byte 0 and location 3 at byte
        // 16.
        glVertexAttribPointer(location, sizes[i], GL_FLOAT, GL_FALSE, static_cast<GLsizei>(floats * sizeof(float)),
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        glVertexAttribDivisor(location, 1);
        offset += static_cast<size_t>(sizes[i]);
    }
    // Attributes enabled by an earlier, longer layout on this vertex array would otherwise keep
    // fetching with their old pointers.
    for (GLuint location = static_cast<GLuint>(2 + sizes.size()); location < 12; ++location) glDisableVertexAttribArray(location);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, count);
}

}  // namespace platform::gl
