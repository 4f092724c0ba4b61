// Whether a first frame's shader code generation can be moved off the thread that draws it. A
// software renderer (llvmpipe) generates a program's machine code at its first draw with a given
// state, which a first launch (empty shader cache) pays frame by frame on the main thread. This
// program builds four distinct lit-mesh programs, then draws each once into a 540 x 960 4x
// multisampled frame on the window's context and times those first draws:
//
//   shared_context_warmup              nothing drawn beforehand: the cost as the game pays it today
//   shared_context_warmup --one        one worker thread, on a GL context shared with the window's,
//                                      first draws each program once into a 4 x 4 frame of the same
//                                      formats and state
//   shared_context_warmup --each       one worker thread and shared context per program, all at once
//
// It prints "warmup-ms W first-draws-ms D": W the workers' time (0 without them), D the window
// context's four first draws. Run it with an empty shader cache each time, for example
//   MESA_SHADER_CACHE_DIR=$(mktemp -d) shared_context_warmup --each
// Needs a display (Xvfb will do).
#include <SDL.h>
#include <epoxy/gl.h>

#include "MultisampledFrame.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kPrograms = 4;
constexpr int kWidth = 540, kHeight = 960;

constexpr const char* kVertex =
    "#version 330 core\n"
    "layout(location = 0) in vec3 aPosition;\n"
    "uniform mat4 uModel;\n"
    "out vec3 vNormal;\n"
    "void main() {\n"
    "    vNormal = normalize(aPosition);\n"
    "    gl_Position = uModel * vec4(aPosition, 1.0);\n"
    "}\n";

// Diffuse and Blinn specular; `shininess` and `ambient` make each program a shader of its own.
std::string Fragment(int shininess, const char* ambient) {
    return std::string("#version 330 core\n"
                       "in vec3 vNormal;\n"
                       "uniform vec3 uLight;\n"
                       "uniform vec4 uColor;\n"
                       "out vec4 fragColor;\n"
                       "void main() {\n"
                       "    vec3 n = normalize(vNormal);\n"
                       "    float diffuse = max(dot(n, uLight), 0.0);\n"
                       "    vec3 halfway = normalize(uLight + vec3(0.0, 0.0, 1.0));\n"
                       "    float specular = pow(max(dot(n, halfway), 0.0), ") +
           std::to_string(shininess) + ".0);\n    fragColor = vec4(uColor.rgb * (" + ambient +
           " + 0.7 * diffuse) + vec3(specular), uColor.a);\n}\n";
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

GLuint Stage(GLenum type, const std::string& source) {
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

GLuint Program(int index) {
    const GLuint program = glCreateProgram();
    glAttachShader(program, Stage(GL_VERTEX_SHADER, kVertex));
    glAttachShader(program, Stage(GL_FRAGMENT_SHADER, Fragment(8 * (index + 1), index % 2 ? "0.2" : "0.3")));
    glLinkProgram(program);
    return program;
}

// One triangle with `program`, depth tested and alpha blended, into `fbo`; waits until it is drawn.
// Vertex arrays are not shared either, so it binds one of the calling context's own.
void DrawOnce(GLuint program, GLuint buffer, GLuint fbo, int w, int h) {
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, w, h);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(0.56f, 0.8f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(program);
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    glUniformMatrix4fv(glGetUniformLocation(program, "uModel"), 1, GL_FALSE, identity);
    glUniform3f(glGetUniformLocation(program, "uLight"), 0.0f, 0.6f, 0.8f);
    glUniform4f(glGetUniformLocation(program, "uColor"), 1.0f, 0.55f, 0.6f, 1.0f);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glFinish();
    glDeleteVertexArrays(1, &vao);
}

}  // namespace

int main(int argc, char** argv) {
    const bool one = argc > 1 && std::strcmp(argv[1], "--one") == 0;
    const bool each = argc > 1 && std::strcmp(argv[1], "--each") == 0;
    if (argc > 2 || (argc == 2 && !one && !each)) {
        std::fprintf(stderr, "shared_context_warmup [--one | --each]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "shared_context_warmup: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_Window* window = SDL_CreateWindow("warmup", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "shared_context_warmup: %s\n", SDL_GetError());
        return 1;
    }
    // The workers' contexts share the window's objects (programs, buffers); each is made current on
    // its own thread only.
    std::vector<SDL_GLContext> shared;
    if (one || each) {
        SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
        for (int i = 0; i < (each ? kPrograms : 1); ++i) {
            SDL_GLContext c = SDL_GL_CreateContext(window);
            if (!c) {
                std::fprintf(stderr, "shared_context_warmup: no shared context: %s\n", SDL_GetError());
                return 1;
            }
            shared.push_back(c);
        }
        SDL_GL_MakeCurrent(window, context);
    }
    GLuint programs[kPrograms];
    for (int i = 0; i < kPrograms; ++i) programs[i] = Program(i);
    const float triangle[9] = {-0.5f, -0.5f, 0.2f, 0.5f, -0.5f, 0.2f, 0.0f, 0.5f, 0.2f};
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof triangle, triangle, GL_STATIC_DRAW);
    glFinish();  // the programs and the buffer exist before another context uses them

    const auto warmStart = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    for (size_t k = 0; k < shared.size(); ++k)
        workers.emplace_back([&, k] {
            SDL_GL_MakeCurrent(window, shared[k]);
            MultisampledFrame frame;
            frame.Build(4, 4);
            for (int i = 0; i < kPrograms; ++i)
                if (one || static_cast<size_t>(i) == k) DrawOnce(programs[i], buffer, frame.fbo, 4, 4);
            glDeleteFramebuffers(1, &frame.fbo);
            SDL_GL_MakeCurrent(window, nullptr);
        });
    for (std::thread& t : workers) t.join();
    const double warmup = shared.empty() ? 0.0 : MillisecondsSince(warmStart);

    const auto drawStart = std::chrono::steady_clock::now();
    MultisampledFrame frame;
    frame.Build(kWidth, kHeight);
    for (GLuint program : programs) DrawOnce(program, buffer, frame.fbo, kWidth, kHeight);
    std::printf("warmup-ms %.1f first-draws-ms %.1f\n", warmup, MillisecondsSince(drawStart));

    for (SDL_GLContext c : shared) SDL_GL_DeleteContext(c);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
