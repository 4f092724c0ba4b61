#pragma once
#include <cstdint>
#include <vector>

#include "platform/gl/GlApi.h"
#include <glm/glm.hpp>

#include "platform/gl/ShaderLibrary.h"

namespace platform::gl {

// An offscreen frame: a multisampled colour and depth buffer to draw into, resolved into a plain
// texture that can be read back or shown in the window. Keeps the last frame, so a window that only
// needs repainting (exposed, moved) is served without drawing the scene again. On desktop GL the
// samples live in a multisampled texture that a shader of our own resolves; on GL ES 3.0 in a
// renderbuffer resolved by a framebuffer blit.
class RenderTarget {
public:
    explicit RenderTarget(ShaderLibrary& shaders);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // (Re)creates the buffers when the size changes. `samples` is clamped to what the driver allows.
    void Resize(glm::ivec2 size, int samples);
    glm::ivec2 size() const { return size_; }
    int samples() const { return samples_; }

    // Binds the multisampled buffer and sets the viewport to the whole target.
    void Begin();
    // Resolves the multisampled buffer into the texture.
    void Resolve();
    // Whether ResolveInto can be used: where a shader of ours resolves (desktop GL).
    bool ResolvesInto() const { return ShaderResolve(); }
    // Resolves the multisampled buffer straight into the bound framebuffer (the window's) with the
    // frame's corner at (viewport.x, viewport.y), leaving the texture as it was: a frame that is
    // only shown costs one full-screen pass instead of a resolve and a copy. Needs ResolvesInto.
    void ResolveInto(glm::ivec4 viewport);
    // Keeps a copy of the resolved frame (the board without its UI), so a frame where only the UI
    // changed starts from it instead of drawing the board again.
    void KeepBoard();
    // Puts the kept board back into the resolved frame within `area` (x, y, w, h); false when none is
    // kept at this size.
    bool RestoreBoard(glm::ivec4 area);
    // Whether a board is kept at the target's present size (a resize lets it go).
    bool boardKept() const { return boardKept_; }
    // Binds the resolved frame for drawing over it (the UI) and sets the viewport to the whole target.
    void BeginOver();
    // The resolved frame, top row first, RGBA 8 bits per channel.
    std::vector<uint8_t> ReadPixels();
    // A new texture holding a copy of the resolved frame.
    GLuint CopyToNewTexture();
    // For frames drawn straight into a multisampled window: keeps a copy of the board the bound
    // window framebuffer holds at `area` (x, y, w, h), resolved into a texture of that size (the
    // one full-size texture a kept board costs). False, keeping nothing, where the driver refuses
    // that resolve (a window format other than the texture's).
    bool KeepWindowBoard(glm::ivec4 area);
    bool windowBoardKept(glm::ivec2 size) const { return windowBoardFbo_ != 0 && windowBoardSize_ == size; }
    // Draws the kept window board into the bound framebuffer at `area`.
    void DrawWindowBoard(glm::ivec4 area);
    // Lets the kept window board go (the board moved).
    void ForgetWindowBoard() { windowBoardSize_ = glm::ivec2(0); }
    // Draws the resolved frame into the bound window framebuffer at `viewport` (x, y, w, h): copied
    // there when the viewport is the target's size, drawn scaled otherwise. Leaves the read
    // framebuffer binding at the window's (0).
    void Present(glm::ivec4 viewport);

private:
    void Release();
    bool ShaderResolve() const { return shaders_.resolve.id() != 0 && samples_ > 0; }
    ShaderLibrary& shaders_;
    glm::ivec2 size_{0};
    int samples_ = -1;
    GLuint msFbo_ = 0, msColor_ = 0, msDepth_ = 0;  // msColor_: a texture or a renderbuffer
    GLuint resolveFbo_ = 0, resolveTexture_ = 0;
    GLuint boardFbo_ = 0, boardTexture_ = 0;
    GLuint windowBoardFbo_ = 0, windowBoardTexture_ = 0;
    glm::ivec2 windowBoardSize_{0};
    bool boardKept_ = false;
    GLuint emptyVao_ = 0;
    GLint maxSamples_ = 0;
};

}  // namespace platform::gl
