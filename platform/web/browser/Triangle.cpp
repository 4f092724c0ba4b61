// The floors for the browser measurements: a bare WebGL 2 page from the same toolchain.
//   triangle.html          compiles one shader pair, draws one triangle, notes the time as the game
//                          page does (the start-up floor)
//   triangle.html?frames   draws the triangle every animation frame into a 4x multisampled target
//                          of the canvas's size and resolves it onto the canvas, as the game does for
//                          each frame it draws, and notes when each frame began (the frame floor)
#include <emscripten.h>
#include <emscripten/html5.h>

#include <GLES3/gl3.h>

namespace {

EM_JS(void, triangle_first_frame, (), { globalThis.ringpourFirstFrame = performance.now(); });
EM_JS(void, triangle_main, (), { if (typeof performance.mark === "function") performance.mark("ringpour-main"); });
EM_JS(void, triangle_frame, (), { (globalThis.triangleFrames = globalThis.triangleFrames || []).push(performance.now()); });
EM_JS(int, triangle_every_frame, (), { return new URLSearchParams(location.search).has("frames") ? 1 : 0; });

bool everyFrame = false;
GLuint msFbo = 0;
int width = 0, height = 0;

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

void MakeTarget() {
    emscripten_get_canvas_element_size("#canvas", &width, &height);
    GLuint color = 0, depth = 0;
    glGenFramebuffers(1, &msFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, 4, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, 4, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
}

void Draw() {
    if (everyFrame) {
        triangle_frame();
        glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
        glViewport(0, 0, width, height);
    }
    glClearColor(0.12f, 0.11f, 0.2f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    if (everyFrame) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        return;
    }
    triangle_first_frame();
    emscripten_cancel_main_loop();
}

}  // namespace

int main() {
    triangle_main();  // the runtime is up, as the game page marks it
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    // The context as the game asks for it (no alpha, depth, antialiasing or extensions; the drawing
    // buffer kept), so the floor pays what the game's context costs and no more.
    attributes.alpha = false;
    attributes.depth = false;
    attributes.antialias = false;
    attributes.preserveDrawingBuffer = true;
    attributes.enableExtensionsByDefault = EM_FALSE;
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
    everyFrame = triangle_every_frame() != 0;
    if (everyFrame) {
        // The canvas at its size on the page, as the game sizes it.
        double cssW = 0, cssH = 0;
        emscripten_get_element_css_size("#canvas", &cssW, &cssH);
        emscripten_set_canvas_element_size("#canvas", static_cast<int>(cssW), static_cast<int>(cssH));
        MakeTarget();
    }
    emscripten_set_main_loop(Draw, 0, false);
    return 0;
}
