#pragma once
#include <memory>
#include <vector>

#include "platform/gl/ProgramWarmUp.h"

struct SDL_Window;

namespace platform::desktop {

// GL contexts sharing the objects of a window's GLX context, for threads that draw ahead of it. Each
// is made by the thread that binds it (sharing needs the window's context named, not current), so
// making them costs the window's thread nothing, and bound there to the window. A driver may keep
// what a context generated for a shared program with that context: they must outlive the programs,
// and go before the window's context (Mesa links their code into that context's lists too).
class SharedGlxContexts {
public:
    // Null unless `window` draws with GLX on X11 through `context` (an SDL_GLContext), current on
    // the calling thread, and GLX makes contexts of a profile (elsewhere, as on Wayland or SDL's
    // offscreen driver, the window's context does all the work itself).
    static std::unique_ptr<SharedGlxContexts> For(SDL_Window* window, void* context);
    // Destroys the contexts the threads made; none may be current anywhere any more.
    ~SharedGlxContexts();
    SharedGlxContexts(const SharedGlxContexts&) = delete;
    SharedGlxContexts& operator=(const SharedGlxContexts&) = delete;

    // `count` more, each for one thread: bound, it is current there with the window as its drawable.
    std::vector<gl::ProgramWarmUp::SharedContext> Make(int count);

private:
    SharedGlxContexts() = default;
    void* display_ = nullptr;  // Display
    void* config_ = nullptr;   // GLXFBConfig
    void* context_ = nullptr;  // the window's GLXContext
    unsigned long drawable_ = 0;
    // GLXContext each, set by the thread that made it (null until then, or when it could not).
    std::vector<std::shared_ptr<void*>> made_;
};

}  // namespace platform::desktop
