#pragma once
// The one place the renderer gets OpenGL from. Desktop builds load GL 3.3 core (or GL ES 3.0 through
// EGL) with libepoxy; Android (NDK) and the browser (emscripten, WebGL 2) link GL ES 3.0 directly.
// Define RINGPOUR_GL_ES to build the ES path anywhere (a desktop build does, to check it compiles).
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
#ifndef RINGPOUR_GL_ES
#define RINGPOUR_GL_ES 1
#endif
#endif

#if defined(RINGPOUR_GL_ES)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

