// The floor for start-up in the browser: a bare WebGL 2 page from the same toolchain that compiles
// one shader pair and draws one triangle, then notes the time as the game page does.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <GLES3/gl3.h>

namespace {

EM_JS(void, triangle_first_frame, (), { globalThis.ringpourFirstFrame = performance.now(); });

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

void Draw() {
    glClearColor(0.12f, 0.11f, 0.2f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    triangle_first_frame();
    emscripten_cancel_main_loop();
}

}  // namespace

int main() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attributes);
    if (context <= 0) return 1;
    emscripten_webgl_make_context_current(context);
    const GLuint program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER, "#version 300 es\n"
                                                      "void main() { vec2 p[3] = vec2[](vec2(-.5,-.5), vec2(.5,-.5), vec2(0,.5));"
                                                      " gl_Position = vec4(p[gl_VertexID], 0, 1); }"));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER, "#version 300 es\nprecision mediump float; out vec4 c;"
                                                        " void main() { c = vec4(1, .6, .2, 1); }"));
    glLinkProgram(program);
    glUseProgram(program);
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    emscripten_set_main_loop(Draw, 0, false);
    return 0;
}
