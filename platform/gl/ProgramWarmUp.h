#pragma once
#include <functional>
#include <future>
#include <thread>
#include <vector>

#include <glm/glm.hpp>

#include "platform/gl/ShaderLibrary.h"

namespace platform::gl {

// Draws once with each program a window's first frame draws with, in the state that frame draws it
// with, on threads of its own. A software renderer (llvmpipe) generates a program's machine code at
// its first draw with a given state (targets' formats and samples, blending, depth, vertex layout,
// textures), and keeps it with the program, which GL contexts shared with the one that built it
// share: a first launch, whose shader cache is empty, would otherwise pay that code generation draw
// after draw on the thread that draws the first frame. Each pass draws into small targets made in
// its own context (vertex arrays and framebuffers are not shared anyway) and touches no shared
// object but its program, whose uniform values it leaves as it found them; the window resolve pass
// draws into the worker context's own window framebuffer with an empty scissor box, so it writes no
// pixel. Wait (or destruction) joins the threads; nothing may use the programs before.
class ProgramWarmUp {
public:
    enum class Pass { Backdrop, LitMeshes, Shadows, Ui, WindowResolve };
    // A GL context sharing objects with the one the programs were built in, for one thread: `bind`
    // makes it current on the calling thread (false when it cannot), `unbind` releases it there
    // (called either way).
    struct SharedContext {
        std::function<bool()> bind;
        std::function<void()> unbind;
    };
    // The passes programs of `dialect` can warm up (the window resolve only where a shader of ours
    // resolves: desktop GL).
    static std::vector<Pass> Passes(GlslDialect dialect);

    // Starts one thread per pass of Passes, in that order, each on one of `contexts` (passes left
    // without a context are left to the first frame): each makes its context current at once, which
    // takes a while, and draws once Go says the programs are built, so `shaders` may still be
    // building meanwhile. `framePixels`: the size the first frame is drawn at (its targets' shape
    // can matter to the generated code, so the small ones take after it). `shaders` must stay until
    // Wait.
    ProgramWarmUp(ShaderLibrary& shaders, GlslDialect dialect, std::vector<SharedContext> contexts,
                  glm::ivec2 framePixels);
    ~ProgramWarmUp() { Wait(); }
    ProgramWarmUp(const ProgramWarmUp&) = delete;
    ProgramWarmUp& operator=(const ProgramWarmUp&) = delete;
    // The programs are built (Finish): the threads draw (`draw`), or they let their contexts go
    // without drawing (the programs failed). Only the first call counts.
    void Go(bool draw);
    // Joins the threads (after Go(false) when Go was not called): their draws are then complete and
    // visible to every shared context.
    void Wait();
    int threads() const { return static_cast<int>(threads_.size()); }

    // One pass drawn once in the current context (shared with the programs' own), waiting until it
    // is drawn.
    static void Draw(ShaderLibrary& shaders, Pass pass, glm::ivec2 framePixels);

private:
    std::promise<bool> go_;
    bool told_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace platform::gl
