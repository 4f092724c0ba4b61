#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/files/FileProvider.h"
#include "engine/render/UiAtlas.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/CanvasPainter.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiPainter.h"

namespace engine {

class Scene;

// The UI of a frame as a backend sees it: the scene's canvases (and any overlay) painted into one
// draw list over the UI atlas. Everything here lives on the CPU, so a GPU backend can rebuild its
// textures from it at any time, and tests can check what would be drawn without any GPU.
class UiFrame {
public:
    using Overlay = std::function<void(UiPainter&)>;

    UiFrame() = default;
    UiFrame(const UiFrame&) = delete;
    UiFrame& operator=(const UiFrame&) = delete;

    // Takes the font file's bytes; false, with the reason, when they are not a font (labels are then
    // not drawn).
    bool OpenFont(std::vector<uint8_t> bytes, std::string& error) { return font_.Open(std::move(bytes), atlas_, error); }
    // Reads the font at `path` through the game's files and takes it; false, with the reason and
    // where it was looked for, when it is missing or not a font.
    bool OpenFont(const FileProvider& files, const std::string& path, std::string& error);
    // Takes the glyph pictures baked ahead for the open font from the file at `path`
    // (FontAtlas::UseCache). False when there is no such file (`error` left empty) or, with the
    // reason, when it does not fit the font; glyphs are then baked as they are first shown.
    bool UseGlyphCache(const FileProvider& files, const std::string& path, std::string& error);
    // Bakes the glyphs counting labels need (FontAtlas::Preload); other glyphs are baked when first
    // shown. For after the first frame.
    void PreloadGlyphs() { font_.Preload(atlas_); }
    SpriteAtlas& sprites() { return sprites_; }
    UiAtlas& atlas() { return atlas_; }

    // Paints the scene's UI for a target of `pixels`; returns the number of elements painted.
    int Build(Scene& scene, glm::ivec2 pixels, const Overlay& overlay = {}) { return Build(scene, pixels, overlay, list_); }
    // The same, painted into `list` instead of the frame's own (list() is then left as it was).
    int Build(Scene& scene, glm::ivec2 pixels, const Overlay& overlay, UiDrawList& list);
    const UiDrawList& list() const { return list_; }
    // True while the last frame showed a button's pop (the frame must be drawn again).
    bool animating() const { return canvas_.animating(); }

    // Pages beyond this many are dropped before a frame (the pictures in use are painted again).
    static constexpr int kMaxAtlasPages = 3;

private:
    UiAtlas atlas_;
    FontAtlas font_;
    SpriteAtlas sprites_{atlas_};
    UiPainter painter_{atlas_, font_};
    CanvasPainter canvas_{painter_, sprites_};
    UiDrawList list_;
};

}  // namespace engine
