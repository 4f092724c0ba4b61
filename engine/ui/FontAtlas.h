#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/UiAtlas.h"
#include "engine/ui/GlyphCache.h"

namespace engine {

// One TrueType font for the UI, its glyphs baked once as signed-distance pictures into the UI atlas:
// any size, outline and shadow draws from the same glyph, so a label whose text changes (a counting
// score) never needs a new picture. Digits and the signs around numbers are baked when the font
// opens, every other glyph on first use.
class FontAtlas {
public:
    struct Glyph {
        AtlasRegion region;       // empty for glyphs without ink (a space)
        glm::vec2 offset{0};      // picture's top left from the pen on the baseline, bake pixels, y down
        float advance = 0;        // bake pixels
    };
    // One line of laid-out text: its glyphs' codepoints and its width, in bake pixels.
    struct Line {
        std::vector<uint32_t> codepoints;
        float width = 0;
    };

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Takes the font file's bytes; false, with the reason, when they are not a font.
    bool Open(std::vector<uint8_t> bytes, UiAtlas& atlas, std::string& error);
    bool ready() const;
    // Bakes the digits and the signs counters use (kPreloaded), so a counting label never adds a
    // picture. Baking takes a while, so it waits until the first frame is up rather than delaying it.
    void Preload(UiAtlas& atlas);
    // Glyph pictures baked ahead for this font (a file from BakeCache): glyphs found there are taken
    // from it instead of being baked. False, with the reason, when the file does not fit the font
    // opened (then every glyph is baked as without it).
    bool UseCache(const std::vector<uint8_t>& file, std::string& error);
    // A cache file of the glyphs of `utf8`, baked from the font opened.
    std::vector<uint8_t> BakeCache(const std::string& utf8) const;

    // The glyph, baked into `atlas` on first use (again after the atlas was cleared).
    const Glyph& Find(uint32_t codepoint, UiAtlas& atlas);
    // Splits at line breaks and, with `wrapWidth` > 0 (bake pixels), between words so no line is
    // wider than that (a single longer word keeps a line of its own).
    std::vector<Line> Layout(const std::string& utf8, float wrapWidth);
    float Advance(uint32_t codepoint) const;       // bake pixels
    float Kerning(uint32_t a, uint32_t b) const;  // bake pixels
    // Bake-pixel metrics: ascent above the baseline, line height (what one line takes).
    float ascent() const { return ascent_; }
    float lineHeight() const { return lineHeight_; }

    static std::vector<uint32_t> Decode(const std::string& utf8);

    // Glyphs are baked this many pixels tall (em), with this many pixels of distance field around.
    static constexpr float kBakePixels = 40;
    static constexpr int kSpread = 6;
    // A distance-field value of kEdge is the outline of the glyph; one bake pixel is kPerPixel steps.
    static constexpr int kEdge = 128;
    static constexpr const char* kPreloaded = "0123456789+-%x/:., ";
    static constexpr float kPerPixel = 16;

private:
    Glyph Bake(uint32_t codepoint, UiAtlas& atlas) const;
    GlyphCache::Picture Draw(uint32_t codepoint) const;
    static GlyphCache::Settings Settings() { return {kBakePixels, kSpread, kEdge, kPerPixel}; }
    struct Face;
    std::unique_ptr<Face> face_;
    std::vector<uint8_t> bytes_;
    std::unordered_map<uint32_t, Glyph> glyphs_;
    GlyphCache cache_;
    uint64_t generation_ = 0;
    float ascent_ = 0, lineHeight_ = 0;
};

}  // namespace engine
