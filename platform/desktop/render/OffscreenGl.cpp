/*
 * Makes an EGL context with no surface at all. Create works in a fixed order: check the client
 * extensions, open and initialise the display, bind the API, choose a config, make the context and
 * bind it. CreateShared reuses the display, config and API kept from that run and leaves its
 * context unbound, so the thread that takes it calls MakeCurrent before any GL call. With no
 * surface there is no default framebuffer to draw to, and drawing needs a framebuffer object.
 */
#include "platform/desktop/render/OffscreenGl.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

namespace platform::desktop {

namespace {

// Asking with EGL_NO_DISPLAY lists what EGL offers before any display exists. The answer is null
// where EGL has no client extensions, which counts as not found.
bool HasClientExtension(const char* name) {
    const char* all = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    return all && std::string(all).find(name) != std::string::npos;
}

// The attributes alone do not choose between desktop GL and ES: eglCreateContext follows the API
// bound on the calling thread, so callers run eglBindAPI with the matching value first.
EGLContext NewContext(EGLDisplay display, EGLConfig config, EGLContext share, OffscreenGl::Api api) {
    const EGLint core[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                           EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    const EGLint gles[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    return eglCreateContext(display, config, share, api == OffscreenGl::Api::Es30 ? gles : core);
}

}  // namespace

std::unique_ptr<OffscreenGl> OffscreenGl::Create(Api api, std::string& error) {
    // Checked before the call below, because libepoxy ends the process when an entry point has no
    // provider.
    if (!HasClientExtension("EGL_MESA_platform_surfaceless") || !HasClientExtension("EGL_EXT_platform_base")) {
        error = "EGL has no surfaceless platform";
        return nullptr;
    }
    EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        error = "EGL surfaceless display cannot be initialised";
        return nullptr;
    }
    const bool es = api == Api::Es30;
    if (!eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) {
        error = "EGL cannot bind the GL API";
        return nullptr;
    }
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                       es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT, EGL_RED_SIZE, 8,
                                       EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    eglChooseConfig(display, configAttributes, &config, 1, &count);
    // No match, or a failed call that left count at 0, falls back to a context without a config.
    // That is enough here since no surface is ever bound to it.
    if (count <= 0) config = EGL_NO_CONFIG_KHR;
    EGLContext context = NewContext(display, config, EGL_NO_CONTEXT, api);
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        error = es ? "no OpenGL ES 3.0 context" : "no OpenGL 3.3 core context";
        if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
        return nullptr;
    }
    std::unique_ptr<OffscreenGl> gl(new OffscreenGl());
    gl->display_ = display;
    gl->context_ = context;
    gl->config_ = config;
    gl->api_ = api;
    return gl;
}

std::unique_ptr<OffscreenGl> OffscreenGl::CreateShared(std::string& error) const {
    // The bound API is state of each thread and starts as ES, so it is set again here in case the
    // caller is not the thread that ran Create.
    eglBindAPI(api_ == Api::Es30 ? EGL_OPENGL_ES_API : EGL_OPENGL_API);
    EGLContext context = NewContext(display_, config_, context_, api_);
    if (context == EGL_NO_CONTEXT) {
        error = "no context sharing another's objects";
        return nullptr;
    }
    std::unique_ptr<OffscreenGl> gl(new OffscreenGl());
    gl->display_ = display_;
    gl->context_ = context;
    gl->config_ = config_;
    gl->api_ = api_;
    return gl;
}

OffscreenGl::~OffscreenGl() {
    // A context that is still current would only be marked for deletion, so it is unbound first.
    // This looks at the calling thread alone; other threads must have called Release.
    if (eglGetCurrentContext() == context_) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
}

void OffscreenGl::MakeCurrent() {
    eglBindAPI(api_ == Api::Es30 ? EGL_OPENGL_ES_API : EGL_OPENGL_API);
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
}

void OffscreenGl::Release() { eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT); }

std::string OffscreenGl::RendererName() const {
    // Null when no context is current, which becomes an empty name.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

}  // namespace platform::desktop
