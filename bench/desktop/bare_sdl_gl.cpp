// The yardstick for start-up time and memory: a bare SDL2 + OpenGL 3.3 program that opens a
// 540 x 960 window, clears it and presents, and does nothing else. Same environment switches as the
// game: RINGPOUR_REPORT_FIRST_FRAME prints when the first frame was presented, on the monotonic
// clock; RINGPOUR_EXIT_AFTER_SECONDS leaves after that long.
//
//   bare_sdl_gl               clear and present
//   bare_sdl_gl --triangle    also draw one flat triangle with the smallest shader program there is:
//                             the least any program that draws with shaders pays on top of the bare
//                             one (on a software renderer, its shader compiler and code generator)
//   bare_sdl_gl --triangle --msaa
//                             the same triangle drawn into a 4x multisampled frame that is resolved
//                             into the window the usual way (a framebuffer blit): what a plain
//                             multisampled picture costs
//   bare_sdl_gl --copy        each frame copies a full-size picture (a plain RGBA8 texture, drawn
//                             once) into the window by a framebuffer blit: what showing a kept
//                             picture costs, the least a frame whose board is kept can cost
//   --size WxH                the window's size (default 540x960)
// With RINGPOUR_REPORT_FRAMES it draws frame after frame without waiting and prints each one's time,
// from the clear to the end of the swap ("frame-ms T"): the floor under any frame in the window.
// Either way it prints how many frames it presented when it leaves ("frames-drawn N").
#include <SDL.h>
#include <epoxy/gl.h>

#include "MultisampledFrame.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

constexpr const char* kVertex =
    "#version 330 core\n"
    "void main() {\n"
    "    vec2 corners[3] = vec2[3](vec2(-0.5, -0.5), vec2(0.5, -0.5), vec2(0.0, 0.5));\n"
    "    gl_Position = vec4(corners[gl_VertexID], 0.0, 1.0);\n"
    "}\n";
constexpr const char* kFragment =
    "#version 330 core\n"
    "uniform vec4 uColor;\n"
    "out vec4 fragColor;\n"
    "void main() { fragColor = uColor; }\n";

GLuint Stage(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

struct Triangle {
    GLuint program = 0, vao = 0;
    GLint color = -1;

    bool Build() {
        program = glCreateProgram();
        glAttachShader(program, Stage(GL_VERTEX_SHADER, kVertex));
        glAttachShader(program, Stage(GL_FRAGMENT_SHADER, kFragment));
        glLinkProgram(program);
        GLint linked = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        color = glGetUniformLocation(program, "uColor");
        glGenVertexArrays(1, &vao);
        return linked != 0;
    }
    void Draw() const {
        glUseProgram(program);
        glUniform4f(color, 1.0f, 0.55f, 0.6f, 1.0f);
        glBindVertexArray(vao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
};

bool HasFlag(int argc, char** argv, const char* flag) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], flag) == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const bool triangle = HasFlag(argc, argv, "--triangle");
    const bool multisampled = triangle && HasFlag(argc, argv, "--msaa");
    const bool copy = HasFlag(argc, argv, "--copy");
    int width = 540, height = 960;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--size") == 0 && std::sscanf(argv[i + 1], "%dx%d", &width, &height) != 2) {
            std::fprintf(stderr, "bare_sdl_gl: --size WxH\n");
            return 2;
        }
    const bool everyFrame = std::getenv("RINGPOUR_REPORT_FRAMES") != nullptr;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_sdl_gl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "bare_sdl_gl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(1);
    Triangle shape;
    if (triangle && !shape.Build()) {
        std::fprintf(stderr, "bare_sdl_gl: the triangle's shaders do not link\n");
        return 1;
    }
    MultisampledFrame frame;
    if (multisampled) {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        frame.Build(w, h);
    }
    GLuint picture = 0, pictureFbo = 0;
    if (copy) {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        glGenTextures(1, &picture);
        glBindTexture(GL_TEXTURE_2D, picture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &pictureFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, pictureFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture, 0);
        glClearColor(0.56f, 0.8f, 1.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    const double exitAfter = std::getenv("RINGPOUR_EXIT_AFTER_SECONDS") ? std::atof(std::getenv("RINGPOUR_EXIT_AFTER_SECONDS")) : -1;
    const Uint64 start = SDL_GetPerformanceCounter();
    bool first = true, quit = false;
    long frames = 0;
    while (!quit) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        const Uint64 began = SDL_GetPerformanceCounter();
        if (copy) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, pictureFbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, frame.fbo);
            glViewport(0, 0, w, h);
            glClearColor(0.56f, 0.8f, 1.0f, 1);
            glClear(GL_COLOR_BUFFER_BIT | (multisampled ? GL_DEPTH_BUFFER_BIT : 0));
        }
        if (triangle) shape.Draw();
        if (multisampled) frame.Resolve(w, h);
        SDL_GL_SwapWindow(window);
        ++frames;
        if (everyFrame) {
            std::printf("frame-ms %.3f\n", 1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - began) /
                                              static_cast<double>(SDL_GetPerformanceFrequency()));
        }
        if (first && std::getenv("RINGPOUR_REPORT_FIRST_FRAME")) {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::printf("first-frame %.6f\n", static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9);
            std::fflush(stdout);
        }
        first = false;
        const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - start) / SDL_GetPerformanceFrequency();
        if (exitAfter >= 0 && elapsed >= exitAfter) break;
        if (!everyFrame) SDL_Delay(16);
    }
    std::printf("frames-drawn %ld\n", frames);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
