#pragma once
#include <future>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/FrameDescription.h"
#include "engine/ui/UiFrame.h"

namespace engine {

class FileProvider;
class Resources;
class Scene;

// Turns the scene into the description a backend draws, once per frame: the 3D list of what the
// main camera shows and the UI painted (with any overlay) over the UI atlas. It holds what painting
// the UI needs from frame to frame (the font, the sprites, the atlas), all on the CPU, so a backend
// that loses its device builds its textures again from here.
class FrameDescriber {
public:
    using Overlay = UiFrame::Overlay;
    static constexpr const char* kFontFile = "fonts/DejaVuSans-Bold.ttf";
    // Its glyph pictures baked ahead, where a platform ships them (engine::GlyphCache).
    static constexpr const char* kGlyphCacheFile = "fonts/DejaVuSans-Bold.glyphs";

    FrameDescriber() = default;
    FrameDescriber(const FrameDescriber&) = delete;
    FrameDescriber& operator=(const FrameDescriber&) = delete;

    // Reads the font (kFontFile) through `files`, with its baked glyphs where they ship; false, with
    // the reason, when there is no font (labels are then not drawn).
    bool OpenFont(const FileProvider& files, std::string& error);
    // Why the shipped glyph cache was not taken (empty when it was, or when there is none).
    const std::string& glyphCacheProblem() const { return glyphCacheProblem_; }
    // Where sprites (ring icons included) are looked up.
    void SetResources(Resources* resources) { ui_.sprites().SetResources(resources); }
    SpriteAtlas& sprites() { return ui_.sprites(); }
    // Bakes the glyphs counting labels show; for after the first frame.
    void PreloadGlyphs() { ui_.PreloadGlyphs(); }

    // The frame the scene shows now at `pixels` (at least one by one), with the overlay painted over
    // its UI. Stays valid until the next call.
    const FrameDescription& Describe(Scene& scene, glm::ivec2 pixels, const Overlay& overlay = {});
    // The same in two halves, for a frame that is drawn whatever it shows (the first one, one after
    // the window changed): the 3D list now, and the UI painted on another thread while the caller
    // draws the board. The UI part of last() is complete once the future is ready; until then
    // nothing the UI shows (the scene, the overlay) may change. Where there are no threads (the
    // browser build) the UI is painted before this returns.
    std::future<void> DescribeBoardFirst(Scene& scene, glm::ivec2 pixels, const Overlay& overlay = {});
    const FrameDescription& last() const { return frame_; }

private:
    void DescribeBoard(Scene& scene, glm::ivec2 pixels);
    void DescribeUi(Scene& scene, const Overlay& overlay);
    UiFrame ui_;
    FrameDescription frame_;
    std::string glyphCacheProblem_;
};

}  // namespace engine
