#include "platform/desktop/render/SharedGlxContexts.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <epoxy/glx.h>

namespace platform::desktop {

namespace {

// A context the driver or server refuses is an X error, which Xlib's default handler answers by
// ending the process: a GLX error on a thread while it makes and binds its context is let go, and
// its bind fails instead, leaving that program to the first frame. Every other error goes to the
// handler there was.
int glxMajor = -1;
XErrorHandler previous = nullptr;
thread_local bool binding = false;

int IgnoreRefusedContexts(Display* display, XErrorEvent* error) {
    if (binding && error->request_code == glxMajor) return 0;
    return previous ? previous(display, error) : 0;
}

}  // namespace

std::unique_ptr<SharedGlxContexts> SharedGlxContexts::For(SDL_Window* window, void* context) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    Display* display = info.info.x11.display;
    const auto own = static_cast<GLXContext>(context);
    if (!epoxy_has_glx(display) || glXGetCurrentContext() != own ||
        !epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_ARB_create_context_profile"))
        return nullptr;
    int id = 0, found = 0;
    glXQueryContext(display, own, GLX_FBCONFIG_ID, &id);
    const int wanted[] = {GLX_FBCONFIG_ID, id, None};
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), wanted, &found);
    if (!configs) return nullptr;
    const GLXFBConfig config = found > 0 ? configs[0] : nullptr;
    XFree(configs);
    if (!config) return nullptr;
    int event = 0, error = 0;
    if (!XQueryExtension(display, "GLX", &glxMajor, &event, &error)) return nullptr;
    previous = XSetErrorHandler(IgnoreRefusedContexts);
    std::unique_ptr<SharedGlxContexts> shared(new SharedGlxContexts());
    shared->display_ = display;
    shared->config_ = config;
    shared->context_ = own;
    shared->drawable_ = info.info.x11.window;
    return shared;
}

SharedGlxContexts::~SharedGlxContexts() {
    for (const auto& context : made_)
        if (*context) glXDestroyContext(static_cast<Display*>(display_), static_cast<GLXContext>(*context));
    // Put back unless another handler was set meanwhile.
    const XErrorHandler now = XSetErrorHandler(previous);
    if (now != IgnoreRefusedContexts) XSetErrorHandler(now);
}

std::vector<gl::ProgramWarmUp::SharedContext> SharedGlxContexts::Make(int count) {
    std::vector<gl::ProgramWarmUp::SharedContext> contexts;
    auto* display = static_cast<Display*>(display_);
    const auto config = static_cast<GLXFBConfig>(config_);
    const auto own = static_cast<GLXContext>(context_);
    const ::Window drawable = drawable_;
    for (int i = 0; i < count; ++i) {
        auto made = std::make_shared<void*>(nullptr);
        made_.push_back(made);
        // The window's context is desktop GL 3.3 core: so are these.
        const auto bind = [display, config, own, drawable, made] {
            const int attributes[] = {GLX_CONTEXT_MAJOR_VERSION_ARB, 3, GLX_CONTEXT_MINOR_VERSION_ARB, 3,
                                      GLX_CONTEXT_PROFILE_MASK_ARB, GLX_CONTEXT_CORE_PROFILE_BIT_ARB, None};
            binding = true;
            const GLXContext context = glXCreateContextAttribsARB(display, config, own, True, attributes);
            *made = context;
            const bool bound = context && glXMakeCurrent(display, drawable, context);
            binding = false;
            return bound;
        };
        contexts.push_back({bind, [display] { glXMakeCurrent(display, None, nullptr); }});
    }
    return contexts;
}

}  // namespace platform::desktop
