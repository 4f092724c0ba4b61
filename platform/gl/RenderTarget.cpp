/*
 * Holds the offscreen buffers a frame passes through: a multisampled colour and depth pair, a
 * plain texture it is resolved into, and a copy of the board without its UI. A frame drawn whole
 * goes Resize, Begin, drawing, Resolve; where only the UI changed, RestoreBoard and BeginOver put
 * new UI on the resolved texture instead. Present then shows that texture, while ResolveInto takes
 * the samples straight to the bound framebuffer. A separate copy serves boards drawn directly into
 * the window. All of it needs the GL context current.
 */
#include "platform/gl/RenderTarget.h"

#include <algorithm>
#include <cstring>

namespace platform::gl {

namespace {

GLuint PlainTexture(glm::ivec2 size) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 exists, so the minifying filter must not be a mipmap one; with GL's default
    // filter the texture would be incomplete. The new texture stays bound on return.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// A full-viewport draw that leaves no state behind that the frame's passes rely on.
void FullScreen(GlShader& shader, GLuint vao) {
    // These switches are not restored, so later passes set their own. The caller sets the viewport
    // and binds the source texture to unit 0 first; an enabled scissor box would still clip the
    // draw.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    shader.Use();
    shader.Set("uTexture", 0);
    glBindVertexArray(vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

// Desktop GL keeps the samples in a texture our resolve shader reads; GL ES has no such texture.
GLuint MultisampledTexture(glm::ivec2 size, int samples) {
    GLuint texture = 0;
#if !defined(RINGPOUR_GL_ES)
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, texture);
    // The depth buffer beside this texture is a renderbuffer, and GL accepts such a mix only with
    // fixed sample locations, hence GL_TRUE.
    glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples, GL_RGBA8, size.x, size.y, GL_TRUE);
    // Attaches to whichever framebuffer is bound, so Resize binds msFbo_ before calling.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE, texture, 0);
#else
    (void)size;
    (void)samples;
#endif
    return texture;
}

void BindMultisampledTexture(GLuint texture) {
#if !defined(RINGPOUR_GL_ES)
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, texture);
#else
    (void)texture;
#endif
}

}  // namespace

RenderTarget::RenderTarget(ShaderLibrary& shaders) : shaders_(shaders) {
    // The shader programs may still be building at this point (BeginDevice does not wait for
    // them), so nothing here touches one. The array has no attributes, but core GL refuses to draw
    // without one bound.
    glGenVertexArrays(1, &emptyVao_);
    // Asked once: a query waits for every queued command on drivers that run GL on a thread of their own.
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
}

RenderTarget::~RenderTarget() {
    // Release frees only what depends on the frame size. The window board has a size of its own
    // and outlives a Resize, so it is deleted here.
    Release();
    if (windowBoardFbo_) glDeleteFramebuffers(1, &windowBoardFbo_);
    if (windowBoardTexture_) glDeleteTextures(1, &windowBoardTexture_);
    glDeleteVertexArrays(1, &emptyVao_);
}

void RenderTarget::Release() {
    if (msFbo_) glDeleteFramebuffers(1, &msFbo_);
    // Textures and renderbuffers have separate names and delete calls, so ShaderResolve() must
    // answer here as it did when Resize made msColor_.
    if (msColor_) ShaderResolve() ? glDeleteTextures(1, &msColor_) : glDeleteRenderbuffers(1, &msColor_);
    if (msDepth_) glDeleteRenderbuffers(1, &msDepth_);
    if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    if (resolveTexture_) glDeleteTextures(1, &resolveTexture_);
    if (boardFbo_) glDeleteFramebuffers(1, &boardFbo_);
    if (boardTexture_) glDeleteTextures(1, &boardTexture_);
    // Zeroed names keep a second Release from deleting anything, and make KeepBoard build its copy
    // again at the new size.
    msFbo_ = msColor_ = msDepth_ = resolveFbo_ = resolveTexture_ = boardFbo_ = boardTexture_ = 0;
    boardKept_ = false;
}

void RenderTarget::Resize(glm::ivec2 size, int samples) {
    // An empty size is raised to one pixel each way, so 0 by 720 becomes 1 by 720. The sample
    // count is cut to the driver's limit: 4 asked with a limit of 2 gives 2.
    size = glm::max(size, glm::ivec2(1));
    samples = std::clamp(samples, 0, static_cast<int>(maxSamples_));
    // Returning early is what lets a kept board and the resolved frame survive from one Render to
    // the next.
    if (size == size_ && samples == samples_ && msFbo_) return;
    Release();
    size_ = size;
    samples_ = samples;
    glGenFramebuffers(1, &msFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
    if (ShaderResolve()) {
        msColor_ = MultisampledTexture(size, samples);
    } else {
        glGenRenderbuffers(1, &msColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
    }
    glGenRenderbuffers(1, &msDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
    // Colour and depth must have the same sample count, or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);

    resolveTexture_ = PlainTexture(size);
    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveTexture_, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::Begin() {
    // Nothing is cleared here: the buffer still holds what was last drawn into it.
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
    glViewport(0, 0, size_.x, size_.y);
}

void RenderTarget::Resolve() {
    if (ShaderResolve()) {
        // ResolveInto draws into the bound framebuffer, so the target is bound first.
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        ResolveInto(glm::ivec4(0, 0, size_));
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::ResolveInto(glm::ivec4 viewport) {
    // Only the corner of `viewport` counts; the frame keeps its own size. Fragment coordinates
    // start at the framebuffer's corner, so the shader is given the origin: with a corner of (100,
    // 50), window pixel (110, 70) is frame pixel (10, 20).
    glViewport(viewport.x, viewport.y, size_.x, size_.y);
    glActiveTexture(GL_TEXTURE0);
    BindMultisampledTexture(msColor_);
    shaders_.resolve.Use();
    shaders_.resolve.Set("uSamples", samples_);
    shaders_.resolve.Set("uOrigin", glm::vec2(viewport.x, viewport.y));
    FullScreen(shaders_.resolve, emptyVao_);
}

namespace {

void CopyFrame(GLuint from, GLuint to, glm::ivec4 area) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    // A blit takes corners, not a width and height: area (10, 20, 30, 40) ends at (40, 60). Blits
    // obey the scissor test, so Render restores the board before enabling it.
    const glm::ivec2 end(area.x + area.z, area.y + area.w);
    glBlitFramebuffer(area.x, area.y, end.x, end.y, area.x, area.y, end.x, end.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace

void RenderTarget::KeepBoard() {
    // Made on first use, so a target that never keeps a board has no such texture. Call after
    // Resolve and before any UI is drawn, or the copy would contain that UI.
    if (!boardFbo_) {
        boardTexture_ = PlainTexture(size_);
        glGenFramebuffers(1, &boardFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, boardFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, boardTexture_, 0);
    }
    CopyFrame(resolveFbo_, boardFbo_, glm::ivec4(0, 0, size_));
    boardKept_ = true;
}

bool RenderTarget::RestoreBoard(glm::ivec4 area) {
    if (!boardKept_) return false;
    // Overwrites the old UI inside `area` with bare board; pixels outside it keep the last frame.
    CopyFrame(boardFbo_, resolveFbo_, area);
    return true;
}

void RenderTarget::BeginOver() {
    // Unlike Begin, this draws on top of the resolved picture, with a single sample and no depth
    // buffer.
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glViewport(0, 0, size_.x, size_.y);
}

std::vector<uint8_t> RenderTarget::ReadPixels() {
    std::vector<uint8_t> pixels(static_cast<size_t>(size_.x) * size_.y * 4);
    // Reads the resolved texture only, which is why ReadImage resolves a pending frame first.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    // Rows must be packed tightly to fit the vector: an alignment of 8 would pad a 3-pixel row
    // from 12 bytes to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL's rows run bottom up; images run top down.
    const size_t row = static_cast<size_t>(size_.x) * 4;
    std::vector<uint8_t> swap(row);
    // Swaps rows from the outside in; with 5 rows, 0 and 4 then 1 and 3 change places, and row 2
    // stays.
    for (int y = 0; y < size_.y / 2; ++y) {
        uint8_t* a = pixels.data() + y * row;
        uint8_t* b = pixels.data() + (size_.y - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return pixels;
}

bool RenderTarget::KeepWindowBoard(glm::ivec4 area) {
    const glm::ivec2 size(area.z, area.w);
    GLint window = 0;  // asked only here, once for each still board
    // The window's framebuffer need not be number 0, so its name is read before the binds below
    // replace it.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &window);
    if (windowBoardSize_ != size || !windowBoardFbo_) {
        if (windowBoardFbo_) glDeleteFramebuffers(1, &windowBoardFbo_);
        if (windowBoardTexture_) glDeleteTextures(1, &windowBoardTexture_);
        windowBoardTexture_ = PlainTexture(size);
        glGenFramebuffers(1, &windowBoardFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, windowBoardFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, windowBoardTexture_, 0);
    }
    // GL can hold several error flags. The limit of 8 ends the loop even if glGetError never stops
    // reporting, as it may after a lost context.
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }  // earlier errors are not this blit's
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(window));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, windowBoardFbo_);
    // Moves the area to the texture's origin, resolving samples if the window has them. GL ES 3.0
    // refuses a multisampled blit whose rectangles or formats differ; the error check turns that
    // into false, and RenderToWindow then stops trying.
    glBlitFramebuffer(area.x, area.y, area.x + size.x, area.y + size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    const bool kept = glGetError() == GL_NO_ERROR;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(window));
    // A size of zero marks a failed copy, so a later call builds the texture again.
    windowBoardSize_ = kept ? size : glm::ivec2(0);
    return kept;
}

void RenderTarget::DrawWindowBoard(glm::ivec4 area) {
    // The viewport is left on `area`, where RenderToWindow draws the UI next.
    glViewport(area.x, area.y, area.z, area.w);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, windowBoardTexture_);
    FullScreen(shaders_.copy, emptyVao_);
}

GLuint RenderTarget::CopyToNewTexture() {
    const GLuint texture = PlainTexture(size_);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glViewport(0, 0, size_.x, size_.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, resolveTexture_);
    FullScreen(shaders_.copy, emptyVao_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Deleting the framebuffer leaves its texture alive; the caller owns that texture and must
    // delete it.
    glDeleteFramebuffers(1, &fbo);
    return texture;
}

void RenderTarget::Present(glm::ivec4 viewport) {
    // At its own size the frame goes into the window by a framebuffer copy: no program, and no pass
    // of a shader over every pixel (which a software renderer runs on the CPU for every frame shown).
    if (glm::ivec2(viewport.z, viewport.w) == size_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
        glBlitFramebuffer(0, 0, size_.x, size_.y, viewport.x, viewport.y, viewport.x + size_.x, viewport.y + size_.y,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);  // the bound draw framebuffer (the window's) stays
        return;
    }
    // At any other size the copy program stretches the frame over the viewport, smoothed by the
    // texture's linear filter.
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, resolveTexture_);
    FullScreen(shaders_.copy, emptyVao_);
}

}  // namespace platform::gl
