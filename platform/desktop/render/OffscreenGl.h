#pragma once
#include <memory>
#include <string>

namespace platform::desktop {

// A GL context without any window or display: EGL on Mesa's surfaceless platform (software
// rendering with llvmpipe is enough), current on the creating thread. Draw into a gl::RenderTarget while
// it is current. Several may exist at once; the EGL display they share stays initialised for the
// rest of the process (terminating it would cut off the others, and unloads the driver).
class OffscreenGl {
public:
    enum class Api { Core33, Es30 };
    // Null, with the reason in `error`, when no such context can be made on this machine.
    static std::unique_ptr<OffscreenGl> Create(Api api, std::string& error);
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    // Another context of the same kind sharing this one's objects (programs, buffers, textures),
    // current nowhere: for a thread of its own. Null, with the reason in `error`, when it cannot be.
    std::unique_ptr<OffscreenGl> CreateShared(std::string& error) const;

    Api api() const { return api_; }
    // Current on the calling thread; Release makes no context current there.
    void MakeCurrent();
    void Release();
    // The GL renderer's name (for example "llvmpipe ...").
    std::string RendererName() const;

private:
    OffscreenGl() = default;
    void* display_ = nullptr;  // EGLDisplay
    void* context_ = nullptr;  // EGLContext
    void* config_ = nullptr;   // EGLConfig
    Api api_ = Api::Core33;
};

}  // namespace platform::desktop
