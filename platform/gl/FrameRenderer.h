#pragma once
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/gl/CanvasRenderer.h"
#include "platform/gl/GpuMeshCache.h"
#include "platform/gl/PngFile.h"
#include "platform/gl/RenderTarget.h"
#include "platform/gl/RingIconBaker.h"
#include "platform/gl/SceneRenderer.h"
#include "platform/gl/ShaderLibrary.h"
#include "platform/gl/SpriteCache.h"
#include "platform/gl/TextCache.h"
#include "platform/gl/UiPainter.h"

namespace engine {
class Scene;
class Resources;
}  // namespace engine

namespace platform::gl {

// Draws whole frames of a scene into an offscreen multisampled target: the 3D board, then the UI
// canvases, then whatever the caller overlays (the desktop host's ad and rating screens). Needs a
// current GL context for its whole life.
class FrameRenderer {
public:
    struct Stats {
        int meshes = 0;
        int drawCalls = 0;  // of the 3D part
        long long triangles = 0;
        int uiElements = 0;
        double submitMilliseconds = 0;  // building and issuing the frame's commands
        double cpuMilliseconds = 0;     // until the frame is resolved (a software renderer draws it by then)
    };
    using Overlay = std::function<void(UiPainter&)>;

    // Null, with the reason in `error`, when the shaders do not build. A missing font only disables
    // text (the reason is put in `fontError`).
    static std::unique_ptr<FrameRenderer> Create(GlslDialect dialect, const std::string& fontPath, std::string& error,
                                                 std::string& fontError);
    // Where sprites and ring icons are looked up.
    void SetResources(engine::Resources* resources);
    SpriteCache& sprites() { return sprites_; }
    ShaderLibrary& shaders() { return shaders_; }
    GpuMeshCache& meshes() { return meshes_; }

    // Draws the scene at `pixels` and resolves it; the frame stays in the target until the next one.
    Stats Render(engine::Scene& scene, glm::ivec2 pixels, const Overlay& overlay = {});
    // Draws the scene straight into the framebuffer bound now (the window's) at `viewport` (x, y, w,
    // h; GL pixels), without the offscreen target: where the window's own surface is multisampled
    // (an EGL config with samples, as phones offer) this saves a full-screen buffer and its resolve.
    // ReadImage and Present keep showing the last frame drawn with Render.
    Stats RenderToWindow(engine::Scene& scene, glm::ivec4 viewport, const Overlay& overlay = {});
    // The last frame, top row first.
    RgbaImage ReadImage();
    // Copies the last frame into the window's framebuffer at `viewport` (x, y, w, h; GL pixels).
    void Present(glm::ivec4 viewport) { target_->Present(viewport); }
    // True while the last frame showed something that moves by the clock alone (a button's pop,
    // confetti), so the next frame must be drawn too.
    bool animating() const { return particles_ || (canvas_ && canvas_->animating()); }

    static constexpr int kSamples = 4;

private:
    FrameRenderer() = default;
    // The scene, the UI and the overlay into the bound framebuffer, whose viewport is set.
    void Draw(engine::Scene& scene, glm::ivec2 pixels, const Overlay& overlay, Stats& stats);
    ShaderLibrary shaders_;
    GpuMeshCache meshes_;
    TextCache text_;
    SpriteCache sprites_;
    std::unique_ptr<RenderTarget> target_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiPainter> painter_;
    std::unique_ptr<CanvasRenderer> canvas_;
    std::unique_ptr<RingIconBaker> icons_;
    bool particles_ = false;
};

}  // namespace platform::gl
