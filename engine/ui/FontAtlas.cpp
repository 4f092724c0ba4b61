/*
 * Turns the glyphs of one TrueType font into distance field pictures in a shared UiAtlas, and
 * breaks text into lines. Open must succeed first; it also drops the glyphs and the cache of the
 * font before. Find then bakes each glyph on first use, taking its picture from the cache if it is
 * there and drawing it otherwise. Measuring and layout work without the atlas, in pixels at the
 * bake size, so callers scale the results to their font size.
 */
#include "engine/ui/FontAtlas.h"

#include <stb/stb_truetype.h>

namespace engine {

struct FontAtlas::Face {
    stbtt_fontinfo info{};
    float scale = 1;  // font units to bake pixels
};

// Defined here because Face is complete only in this file, and destroying the owned Face needs the
// whole type.
FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;

bool FontAtlas::ready() const { return face_ != nullptr; }

bool FontAtlas::Open(std::vector<uint8_t> bytes, UiAtlas& atlas, std::string& error) {
    // Dropped before anything can fail, so a failed Open leaves no font ready rather than the old
    // one.
    face_.reset();
    glyphs_.clear();
    cache_.Clear();
    // stb_truetype keeps a pointer into these bytes instead of copying them, so bytes_ must stay
    // unchanged for as long as face_ is in use.
    bytes_ = std::move(bytes);
    auto face = std::make_unique<Face>();
    const int offset = bytes_.empty() ? -1 : stbtt_GetFontOffsetForIndex(bytes_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, bytes_.data(), offset)) {
        error = "not a TrueType font";
        bytes_.clear();
        return false;
    }
    face->scale = stbtt_ScaleForMappingEmToPixels(&face->info, kBakePixels);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent) * face->scale;
    // The descent is negative in stb_truetype, so subtracting adds it: 800 and -200 give 1000 font
    // units. The font's line gap is left out.
    lineHeight_ = static_cast<float>(ascent - descent) * face->scale;
    face_ = std::move(face);
    generation_ = atlas.generation();
    return true;
}

void FontAtlas::Preload(UiAtlas& atlas) {
    if (!ready()) return;
    // The glyphs returned are ignored; the call is made to have them baked into the atlas.
    for (const uint32_t c : Decode(kPreloaded)) Find(c, atlas);
}

GlyphCache::Picture FontAtlas::Draw(uint32_t codepoint) const {
    GlyphCache::Picture picture;
    // A character the font lacks gives index 0, the font's missing-glyph shape, which is then
    // drawn like any other.
    const int index = stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codepoint));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face_->info, index, &advance, &bearing);
    picture.advance = static_cast<float>(advance) * face_->scale;
    int w = 0, h = 0, x = 0, y = 0;
    unsigned char* sdf = stbtt_GetGlyphSDF(&face_->info, face_->scale, index, kSpread, kEdge, kPerPixel, &w, &h, &x, &y);
    // A glyph without an outline, such as a space, has no field but still keeps its advance.
    if (!sdf) return picture;
    picture.size = {w, h};
    picture.offset = {x, y};
    picture.distance.assign(sdf, sdf + static_cast<size_t>(w) * h);
    stbtt_FreeSDF(sdf, nullptr);
    return picture;
}

FontAtlas::Glyph FontAtlas::Bake(uint32_t codepoint, UiAtlas& atlas) const {
    // Drawing a distance field takes about a millisecond a glyph; a cache baked ahead saves that.
    const GlyphCache::Picture* cached = cache_.Find(codepoint);
    // Held in a local so that the reference below stays valid when the cache has no entry.
    const GlyphCache::Picture drawn = cached ? GlyphCache::Picture{} : Draw(codepoint);
    const GlyphCache::Picture& p = cached ? *cached : drawn;
    Glyph glyph;
    glyph.advance = p.advance;
    // Nothing to place in the atlas: the glyph only moves the pen.
    if (p.distance.empty()) return glyph;
    RgbaImage picture;
    picture.size = p.size;
    picture.pixels.resize(p.distance.size() * 4);
    // White pixels with the distance in alpha, so 120 distances become 480 bytes.
    for (size_t i = 0; i < p.distance.size(); ++i) {
        picture.pixels[i * 4 + 0] = picture.pixels[i * 4 + 1] = picture.pixels[i * 4 + 2] = 255;
        picture.pixels[i * 4 + 3] = p.distance[i];
    }
    glyph.region = atlas.Add(picture);
    glyph.offset = glm::vec2(p.offset);
    return glyph;
}

bool FontAtlas::UseCache(const std::vector<uint8_t>& file, std::string& error) {
    if (!face_) {
        error = "no font is open";
        return false;
    }
    // Open clears the cache, so this has to follow it. Glyphs already in glyphs_ are not baked
    // again from the cache, so it should come before Preload.
    return cache_.Read(file, bytes_, Settings(), error);
}

std::vector<uint8_t> FontAtlas::BakeCache(const std::string& utf8) const {
    std::map<uint32_t, GlyphCache::Picture> pictures;
    // A repeated character is stored once, and without an open font the cache is written with no
    // glyphs.
    if (face_)
        for (const uint32_t c : Decode(utf8)) pictures.emplace(c, Draw(c));
    return GlyphCache::Write(bytes_, Settings(), pictures);
}

const FontAtlas::Glyph& FontAtlas::Find(uint32_t codepoint, UiAtlas& atlas) {
    static const Glyph none;
    if (!face_) return none;
    // A new generation means the atlas regions held here are no longer valid, so every glyph is
    // baked again on demand. Do not keep a returned reference past the next Find or Open, which
    // may clear the map.
    if (generation_ != atlas.generation()) {
        glyphs_.clear();
        generation_ = atlas.generation();
    }
    auto it = glyphs_.find(codepoint);
    if (it == glyphs_.end()) it = glyphs_.emplace(codepoint, Bake(codepoint, atlas)).first;
    return it->second;
}

float FontAtlas::Advance(uint32_t codepoint) const {
    if (!face_) return 0;
    // Baked glyphs answer from the map; others are measured from the font without being baked.
    if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second.advance;
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&face_->info, static_cast<int>(codepoint), &advance, &bearing);
    return static_cast<float>(advance) * face_->scale;
}

float FontAtlas::Kerning(uint32_t a, uint32_t b) const {
    if (!face_) return 0;
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&face_->info, static_cast<int>(a), static_cast<int>(b))) *
           face_->scale;
}

std::vector<uint32_t> FontAtlas::Decode(const std::string& utf8) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells how many bytes follow; -1 marks one that cannot start a character.
        const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= utf8.size()) {
            out.push_back(0xFFFD);  // a stray byte
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte. For C3 A9 that leaves 3, and the loop makes (3
        // << 6) | 0x29 = 0xE9.
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            if ((b & 0xC0) != 0x80) valid = false;
            cp = (cp << 6) | (b & 0x3F);
        }
        out.push_back(valid ? cp : 0xFFFD);
        // After a broken sequence only one byte is skipped, so C3 41 gives the replacement
        // character and then "A", not a lost letter.
        i += valid ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

std::vector<FontAtlas::Line> FontAtlas::Layout(const std::string& utf8, float wrapWidth) {
    // Starts with one line, so empty text still yields one empty line.
    std::vector<Line> lines(1);
    auto widthOf = [&](const std::vector<uint32_t>& cps) {
        float w = 0;
        for (size_t i = 0; i < cps.size(); ++i) {
            w += Advance(cps[i]);
            if (i > 0) w += Kerning(cps[i - 1], cps[i]);
        }
        return w;
    };
    std::vector<uint32_t> word;
    auto flushWord = [&] {
        if (word.empty()) return;
        Line& line = lines.back();
        std::vector<uint32_t> joined = line.codepoints;
        joined.insert(joined.end(), word.begin(), word.end());
        // Measured as a whole, so kerning across the join and the word's trailing space count.
        // With advances of 10, no kerning and a width of 60, "aa bb " just fits and "cc" goes to
        // the next line. A word wider than the limit gets its own line unbroken, and a width of 0
        // or less turns wrapping off.
        if (wrapWidth > 0 && !line.codepoints.empty() && widthOf(joined) > wrapWidth) {
            while (!line.codepoints.empty() && line.codepoints.back() == ' ') line.codepoints.pop_back();
            lines.push_back({word, 0});
        } else {
            line.codepoints = std::move(joined);
        }
        word.clear();
    };
    for (uint32_t cp : Decode(utf8)) {
        if (cp == '\n') {
            flushWord();
            // Added even if no text follows, so "a\n" gives two lines.
            lines.push_back({});
            continue;
        }
        word.push_back(cp);
        // The space stays at the end of its word, so words can be joined without adding any.
        if (cp == ' ') flushWord();
    }
    // The last word has no space or newline after it to flush it.
    flushWord();
    // Measured last, once the spaces at wrapped line ends are gone: "aa bb" above is 50 wide, not
    // 60.
    for (Line& line : lines) line.width = widthOf(line.codepoints);
    return lines;
}

}  // namespace engine
