#pragma once
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/MeshDrawList.h"
#include "engine/render/RgbaImage.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/UiFrame.h"
#include "platform/gl/GpuMeshCache.h"
#include "platform/gl/RenderTarget.h"
#include "platform/gl/SceneRenderer.h"
#include "platform/gl/ShaderLibrary.h"
#include "platform/gl/UiStreamRenderer.h"

namespace engine {
class Scene;
class Resources;
}  // namespace engine

namespace platform::gl {

// Draws whole frames of a scene into an offscreen multisampled target: the 3D board (from the mesh
// draw list the engine makes of the scene), then the UI (painted by the engine into a draw list over
// the UI atlas, with whatever the caller overlays: the desktop host's ad and rating screens). The
// scene is only handed to the engine to describe; nothing here walks it. What the frame needs lives
// on the CPU side (the atlas and its pictures, the font, the meshes in the scene); the GPU side
// (programs, buffers, textures, targets) can be thrown away and built again when the GL context is
// lost. Needs a current GL context while its device objects exist.
class FrameRenderer {
public:
    struct Stats {
        int meshes = 0;
        int drawCalls = 0;  // of the 3D part
        long long triangles = 0;
        int uiElements = 0;
        int uiQuads = 0;
        int uiDrawCalls = 0;
        double submitMilliseconds = 0;  // building and issuing the frame's commands
        double cpuMilliseconds = 0;     // until the frame is resolved (a software renderer draws it by then)
        bool boardRedrawn = true;       // false when only the UI was drawn, over the kept board
        glm::ivec4 uiArea{0};           // where the UI was painted (x, y, w, h): all of it, or what changed
    };
    using Overlay = std::function<void(engine::UiPainter&)>;

    // Null, with the reason in `error`, when the shaders do not build. The font (kFontFile) is read
    // through `files`, as every other asset; a missing font only disables text (the reason is put in
    // `fontError`).
    static std::unique_ptr<FrameRenderer> Create(GlslDialect dialect, const engine::FileProvider& files,
                                                 std::string& error, std::string& fontError);
    static constexpr const char* kFontFile = "fonts/DejaVuSans-Bold.ttf";
    // Its glyph pictures baked ahead, where a platform ships them (engine::GlyphCache).
    static constexpr const char* kGlyphCacheFile = "fonts/DejaVuSans-Bold.glyphs";
    // Create in two halves, for a shell with other work to do meanwhile: Begin hands the shader
    // programs to the driver and returns without waiting for them; Ready waits (false, with the
    // reason in `error`, when they do not build: the renderer then has no device and draws nothing).
    // Call Ready before drawing.
    static std::unique_ptr<FrameRenderer> Begin(GlslDialect dialect, const engine::FileProvider& files,
                                                std::string& fontError);
    bool Ready(std::string& error);
    // Why the shipped glyph cache was not taken (empty when it was, or when there is none).
    const std::string& glyphCacheProblem() const { return glyphCacheProblem_; }
    // What no first frame needs, made ahead of the frames that do: the programs the shader library
    // left for later and the glyphs counting labels show. A shell calls it once its first frame is up.
    void WarmUp();
    ~FrameRenderer();
    // Where sprites (ring icons included) are looked up.
    void SetResources(engine::Resources* resources);
    engine::SpriteAtlas& sprites() { return ui_.sprites(); }
    ShaderLibrary& shaders();
    GpuMeshCache& meshes();

    // Draws the scene at `pixels` and resolves it; the frame stays in the target until the next one.
    Stats Render(engine::Scene& scene, glm::ivec2 pixels, const Overlay& overlay = {});
    // Draws the scene straight into the framebuffer bound now (the window's) at `viewport` (x, y, w,
    // h; GL pixels), without the offscreen target: where the window's own surface is multisampled
    // (an EGL config with samples, as phones offer) this saves a full-screen buffer and its resolve.
    // ReadImage and Present keep showing the last frame drawn with Render.
    Stats RenderToWindow(engine::Scene& scene, glm::ivec4 viewport, const Overlay& overlay = {});
    // The UI of the last frame.
    const engine::UiDrawList& uiDrawList() const { return ui_.list(); }
    // The next Render draws the whole frame as for a board that moves, board included, even where the
    // last one could be kept (for measuring what a full frame costs).
    void DrawAllNextFrame() {
        boardKept_ = false;
        boardMoved_ = true;
        drawnAny_ = false;
    }
    // Whether a frame of the scene at `pixels` now would differ from the last one drawn: compares
    // the frame's description (its 3D list and UI draw list), draws nothing.
    bool FrameChanged(engine::Scene& scene, glm::ivec2 pixels, const Overlay& overlay = {});
    // The last frame, top row first.
    engine::RgbaImage ReadImage();
    // Shows the last frame in the bound framebuffer (the window's) at `viewport` (x, y, w, h; GL
    // pixels).
    void Present(glm::ivec4 viewport);
    // For a window that shows every frame with Present: a frame drawn whole in one multisampled
    // pass (a moving board) is then resolved by Present straight into the window instead of into
    // the texture and copied from there (ReadImage still resolves it when asked). Render's times
    // then leave that resolve out.
    void ResolveInPresent(bool on) { resolveInPresent_ = on; }
    // True while the last frame showed something that moves by the clock alone (a button's pop,
    // confetti), so the next frame must be drawn too.
    bool animating() const { return particles_ || ui_.animating(); }

    // Deletes every GPU object in the current context (the one that is going away); nothing is drawn
    // until RestoreDevice. Keeps the CPU side.
    void ReleaseDevice();
    // Builds the GPU objects again in the now current context, from the CPU side; false, with the
    // reason, when the shaders do not build.
    bool RestoreDevice(std::string& error);
    bool hasDevice() const { return device_ != nullptr; }

    static constexpr int kSamples = 4;

private:
    FrameRenderer() = default;
    struct Device;
    // The GPU objects made in the current context, their shader programs handed to the driver.
    void BeginDevice();
    // The scene, the UI and the overlay into the bound framebuffer, whose viewport is set.
    void Draw(engine::Scene& scene, glm::ivec2 pixels, const Overlay& overlay, Stats& stats);
    void DrawBoard(const engine::MeshDrawList& meshes, glm::ivec2 pixels, Stats& stats);
    void DrawUi(engine::Scene& scene, glm::ivec2 pixels, const Overlay& overlay, Stats& stats);
    void DrawUiList(Stats& stats);
    GlslDialect dialect_ = GlslDialect::Core33;
    engine::UiFrame ui_;
    std::unique_ptr<Device> device_;
    engine::MeshDrawList drawnMeshes_;  // what the last frame drawn showed
    engine::UiDrawList drawnUi_;
    bool drawnAny_ = false;
    bool boardKept_ = false;  // the target holds the last frame's board, drawn by Render
    bool boardMoved_ = false;  // the last frame's board differed from the one before
    bool particles_ = false;
    bool resolveInPresent_ = false;
    bool unresolved_ = false;  // the last frame is in the multisampled buffer only
    std::string glyphCacheProblem_;
};

}  // namespace platform::gl
