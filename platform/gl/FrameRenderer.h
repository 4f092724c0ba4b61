#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/FrameDescription.h"
#include "engine/render/RgbaImage.h"
#include "platform/gl/GpuMeshCache.h"
#include "platform/gl/RenderTarget.h"
#include "platform/gl/SceneRenderer.h"
#include "platform/gl/ShaderLibrary.h"
#include "platform/gl/UiStreamRenderer.h"

namespace platform::gl {

// Draws whole frames, as the engine describes them (engine::FrameDescription), into an offscreen
// multisampled target: the 3D board from the frame's mesh draw list, then its UI draw list over the
// UI atlas. It knows nothing of the scene the description came from. What the frame needs lives on
// the CPU side (the atlas and its pictures, the meshes the list holds); the GPU side (programs,
// buffers, textures, targets) can be thrown away and built again when the GL context is lost.
// Needs a current GL context while its device objects exist.
class FrameRenderer {
public:
    struct Stats {
        int meshes = 0;
        int drawCalls = 0;  // of the 3D part
        long long triangles = 0;
        int uiElements = 0;
        int uiQuads = 0;
        int uiDrawCalls = 0;
        double submitMilliseconds = 0;  // issuing the frame's commands (and any wait for its UI)
        double cpuMilliseconds = 0;     // until the frame is resolved (a software renderer draws it by then)
        bool boardRedrawn = true;       // false when only the UI was drawn, over the kept board
        glm::ivec4 uiArea{0};           // where the UI was painted (x, y, w, h): all of it, or what changed
    };
    // Null, with the reason in `error`, when the shaders do not build.
    static std::unique_ptr<FrameRenderer> Create(GlslDialect dialect, std::string& error);
    // Create in two halves, for a shell with other work to do meanwhile (opening the font, building
    // the scene): Begin hands the shader programs to the driver and returns without waiting for
    // them; Ready waits (false, with the reason in `error`, when they do not build: the renderer then
    // has no device and draws nothing). Call Ready before drawing.
    static std::unique_ptr<FrameRenderer> Begin(GlslDialect dialect);
    bool Ready(std::string& error);
    // What no first frame needs, made ahead of the frames that do: the programs the shader library
    // left for later. A shell calls it once its first frame is up.
    void WarmUp();
    ~FrameRenderer();
    ShaderLibrary& shaders();
    GpuMeshCache& meshes();

    // Draws the frame at its size and resolves it; it stays in the target until the next one.
    Stats Render(const engine::FrameDescription& frame) { return Render(frame, {}); }
    // The same for a frame whose UI is still being painted elsewhere (another thread) while the board
    // is drawn: nothing of the frame's UI (its list, its atlas, its counts) is read before `waitForUi`
    // returns, and the board is drawn first where the frame lets it.
    Stats Render(const engine::FrameDescription& frame, const std::function<void()>& waitForUi);
    // Draws the frame straight into the framebuffer bound now (the window's), its lower left corner
    // at `corner` (GL pixels), without the offscreen target: where the window's own surface is
    // multisampled (an EGL config with samples, as phones offer) this saves a full-screen buffer and
    // its resolve. The first frame of a board at rest keeps a copy of it, resolved from the window;
    // later frames with the same board start from that copy and draw only the UI over it (the
    // window's buffers hold nothing from one frame to the next). ReadImage and Present keep showing
    // the last frame drawn with Render.
    Stats RenderToWindow(const engine::FrameDescription& frame, glm::ivec2 corner = {0, 0});
    // The next Render draws the whole frame as for a board that moves, board included, even where the
    // last one could be kept (for measuring what a full frame costs).
    void DrawAllNextFrame() {
        boardKept_ = false;
        boardMoved_ = true;
        drawnAny_ = false;
    }
    // Whether drawing `frame` would change the picture of the last frame drawn (its size, 3D list or
    // UI draw list differ); draws nothing.
    bool FrameChanged(const engine::FrameDescription& frame) const;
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
    // The board, then the UI, into the bound framebuffer, whose viewport is set.
    void DrawBoard(const engine::MeshDrawList& meshes, glm::ivec2 pixels, Stats& stats);
    void DrawUi(const engine::FrameDescription& frame, Stats& stats);
    GlslDialect dialect_ = GlslDialect::Core33;
    std::unique_ptr<Device> device_;
    // What the last frame drawn showed; `drawn_.atlas` is not kept.
    engine::FrameDescription drawn_;
    bool drawnAny_ = false;
    bool boardKept_ = false;  // the target holds the last frame's board, drawn by Render
    bool boardMoved_ = false;  // the last frame's board differed from the one before
    bool windowKeeps_ = true;  // the window's board can be kept (the driver resolves it into a texture)
    bool resolveInPresent_ = false;
    bool unresolved_ = false;  // the last frame is in the multisampled buffer only
};

}  // namespace platform::gl
