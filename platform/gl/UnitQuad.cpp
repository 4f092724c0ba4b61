/*
 * Uploads six corner points once and records their layout in a vertex array, so a draw needs just
 * that array bound.
 */
#include "platform/gl/UnitQuad.h"

namespace platform::gl {

UnitQuad::UnitQuad() {
    const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // Unbound so that later attribute calls elsewhere don't alter this array.
    glBindVertexArray(0);
}

UnitQuad::~UnitQuad() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
}

}  // namespace platform::gl
