#pragma once
#include "platform/gl/GlApi.h"

namespace platform::gl {

// A vertex array holding the unit square's two triangles as corner coordinates (0..1) at attribute
// 0. Each user owns its own, since instanced draws add their own attributes to the array.
class UnitQuad {
public:
    UnitQuad();
    ~UnitQuad();
    UnitQuad(const UnitQuad&) = delete;
    UnitQuad& operator=(const UnitQuad&) = delete;
    GLuint vao() const { return vao_; }

private:
    GLuint vao_ = 0, vbo_ = 0;
};

}  // namespace platform::gl
