/*
 * Connects the game's files to the font and paints a whole UI frame. Build readies the atlas,
 * points the painter at the list, then paints the canvases and the overlay; the glyph cache can
 * only be taken after OpenFont, since it is checked against the open font.
 */
#include "engine/ui/UiFrame.h"

namespace engine {

bool UiFrame::OpenFont(const FileProvider& files, const std::string& path, std::string& error) {
    const std::optional<std::string> bytes = files.Read(path);
    if (!bytes) {
        error = "font not found: " + files.Describe(path);
        return false;
    }
    if (OpenFont(std::vector<uint8_t>(bytes->begin(), bytes->end()), error)) return true;
    error += ": " + files.Describe(path);
    return false;
}

bool UiFrame::UseGlyphCache(const FileProvider& files, const std::string& path, std::string& error) {
    const std::optional<std::string> bytes = files.Read(path);
    if (!bytes) return false;
    if (font_.UseCache(std::vector<uint8_t>(bytes->begin(), bytes->end()), error)) return true;
    error += ": " + files.Describe(path);
    return false;
}

int UiFrame::Build(Scene& scene, glm::ivec2 pixels, const Overlay& overlay, UiDrawList& list) {
    // Done before painting starts, because quads already in the list would keep coordinates of
    // dropped pictures.
    if (atlas_.pageCount() > kMaxAtlasPages) atlas_.Clear();
    painter_.Begin(list, pixels);
    const int painted = canvas_.Paint(scene);
    // Painted last, so it lies over the canvases.
    if (overlay) overlay(painter_);
    return painted;
}

}  // namespace engine
