#pragma once
// The desktop renderer's GL entry points, served by the browser's WebGL 2 (OpenGL ES 3.0) for the
// web build. The multisampled-texture resolve path is desktop-only: at run time the renderer picks
// the ES path (renderbuffers and a blit), so its two calls only have to link.
#include <GLES3/gl3.h>

#ifndef GL_TEXTURE_2D_MULTISAMPLE
#define GL_TEXTURE_2D_MULTISAMPLE 0x9100
#endif

inline void glTexImage2DMultisample(GLenum, GLsizei, GLenum, GLsizei, GLsizei, GLboolean) {}
