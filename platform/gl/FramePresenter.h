#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/FrameSource.h"
#include "engine/render/RgbaImage.h"
#include "platform/gl/FrameRenderer.h"

namespace platform::gl {

// Describe, compare, draw: what every shell does with the game's frames, in one place. Each pass
// describes the frame once (engine::FrameSource) and draws it only when its picture differs from
// the last one drawn, or when told the last drawing no longer counts (the window changed, the
// context was lost). The renderer keeps the board of a still frame and redraws only the interface
// over it; a frame drawn whatever it shows has its interface painted while the board is drawn.
// Frames go into the renderer's offscreen target, and Present shows the last one in the window;
// where the window's own surface is multisampled they are drawn straight into it instead.
// Needs a current GL context while its renderer exists.
class FramePresenter {
public:
    struct Options {
        // The window's own surface is multisampled: frames are drawn whole straight into it.
        bool multisampledWindow = false;
        // Frames drawn whole offscreen are resolved into the window by Present (a window shows
        // every frame it draws).
        bool resolveInPresent = false;
    };
    explicit FramePresenter(Options options) : options_(options) {}
    ~FramePresenter();
    FramePresenter(const FramePresenter&) = delete;
    FramePresenter& operator=(const FramePresenter&) = delete;

    // Makes the renderer on the current context in two halves (FrameRenderer::Begin and Ready):
    // Begin hands the shaders to the driver, Ready waits for them (false, with the reason).
    void Begin(GlslDialect dialect);
    bool Ready(std::string& error);
    // Both at once.
    bool Build(GlslDialect dialect, std::string& error) {
        Begin(dialect);
        return Ready(error);
    }
    bool ready() const { return renderer_ && renderer_->hasDevice(); }

    // Describes the frame of `source` at `pixels` and draws it when it changed; true when it drew.
    // With a multisampled window the frame goes into the bound framebuffer, its corner at `corner`.
    bool Draw(engine::FrameSource& source, glm::ivec2 pixels, glm::ivec2 corner = {0, 0});
    // The next Draw draws whatever the frame shows.
    void Invalidate() { dirty_ = true; }
    // Shows the last frame drawn offscreen in the bound framebuffer at `viewport` (x, y, w, h).
    void Present(glm::ivec4 viewport) { renderer_->Present(viewport); }
    // The last frame drawn offscreen, top row first.
    engine::RgbaImage ReadImage() { return renderer_->ReadImage(); }
    // Once the first frame is up: the programs and the source's glyphs no first frame needs.
    void WarmUp(engine::FrameSource& source);
    // The context is going: every GPU object goes with it, and nothing is drawn until Restore.
    void Release();
    // A new context is current: the GPU objects are made again and the next frame is drawn whole.
    bool Restore(std::string& error);
    // The renderer made on the context that is gone is dropped without touching GL (its names mean
    // nothing in the new context) and made again on the current one.
    bool Rebuild(std::string& error);

    const FrameRenderer::Stats& lastStats() const { return stats_; }
    long long framesDrawn() const { return framesDrawn_; }
    FrameRenderer& renderer() { return *renderer_; }

private:
    Options options_;
    GlslDialect dialect_ = GlslDialect::Core33;
    std::unique_ptr<FrameRenderer> renderer_;
    FrameRenderer::Stats stats_;
    bool dirty_ = true;
    long long framesDrawn_ = 0;
};

}  // namespace platform::gl
