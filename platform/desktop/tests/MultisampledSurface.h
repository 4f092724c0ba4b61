/*
 * Draws go into a framebuffer with multisampled colour and depth, and a second, single-sampled
 * framebuffer of the same size receives the resolved colour for reading back. The constructor
 * leaves the multisampled one bound, ready for drawing. Reading back leaves framebuffer 0 bound,
 * so Bind must come before more drawing. A GL context has to be current from construction to
 * destruction.
 */
#pragma once
#include <algorithm>
#include <vector>

#include <glm/glm.hpp>

#include "platform/gl/GlApi.h"
#include "platform/gl/PngFile.h"

namespace platform::desktop {

// A multisampled framebuffer standing in for a phone's multisampled window surface.
class MultisampledSurface {
public:
    unsigned framebuffer() const { return fbo_; }
    MultisampledSurface(glm::ivec2 size, int samples) : size_(size) {
        glGenRenderbuffers(2, buffers_);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers_[0]);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers_[1]);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers_[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers_[1]);
        // Checked while fbo_ is still bound, so the answer concerns the multisampled framebuffer
        // and not the resolve target.
        complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glGenRenderbuffers(1, &plain_);
        glBindRenderbuffer(GL_RENDERBUFFER, plain_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glGenFramebuffers(1, &resolved_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolved_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, plain_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    }
    ~MultisampledSurface() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo_);
        glDeleteFramebuffers(1, &resolved_);
        glDeleteRenderbuffers(2, buffers_);
        glDeleteRenderbuffers(1, &plain_);
    }
    bool complete() const { return complete_; }
    void Bind() { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }
    // What the display would show: the samples resolved, top row first.
    gl::RgbaImage Shown() {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_);
        // Samples can't be read with glReadPixels directly, so the blit resolves them first;
        // source and target rectangles match because a multisampled blit may not scale.
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_);
        gl::RgbaImage image{size_, std::vector<uint8_t>(static_cast<size_t>(size_.x) * size_.y * 4)};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
        const size_t row = static_cast<size_t>(size_.x) * 4;
        // GL returns the bottom row first. Swapping outer rows inwards flips the image in place:
        // with 5 rows, 0 and 4 swap, then 1 and 3, and row 2 stays.
        for (int y = 0; y < size_.y / 2; ++y)
            std::swap_ranges(image.pixels.begin() + y * row, image.pixels.begin() + (y + 1) * row,
                             image.pixels.begin() + (size_.y - 1 - y) * row);
        // Alpha left by blending is overwritten with opaque, since a window shows no transparency.
        for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return image;
    }

private:
    glm::ivec2 size_;
    GLuint fbo_ = 0, resolved_ = 0, plain_ = 0, buffers_[2] = {0, 0};
    bool complete_ = false;
};

}  // namespace platform::desktop
