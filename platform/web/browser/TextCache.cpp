// The browser build's text rasterizer: the desktop TextCache's interface, drawn with stb_truetype
// instead of SDL2_ttf (no SDL in the browser build). Lines, wrapping and outlines follow what the
// desktop one makes: one coverage texture per label, an outline texture larger by the outline on
// every side.
#include "platform/gl/TextCache.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace platform::gl {

namespace {

// Decodes UTF-8. The lead byte gives the count of following bytes (0 to 3), or -1 for a byte that
// cannot start a character. Such a byte, or a sequence the text ends inside, becomes U+FFFD and
// decoding moves on by one byte.
std::vector<uint32_t> Codepoints(const std::string& text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra >= text.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits, and each following byte adds six. For C3
        // A9: C3 & 1F = 3, then (3 << 6) | 29 = E9, which is é.
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// One font at one pixel size. stb_truetype keeps a pointer to the font's bytes in `info`, not a
// copy, so the bytes must outlive the Face and stay where they are.
struct Face {
    stbtt_fontinfo info{};
    float scale = 1;
    int ascent = 0, descent = 0, lineGap = 0;  // font units
    // The descent is negative below the baseline, so subtracting it adds to the height. Both
    // heights round up to whole pixels.
    int Height() const { return static_cast<int>(std::ceil((ascent - descent) * scale)); }
    int LineSkip() const { return static_cast<int>(std::ceil((ascent - descent + lineGap) * scale)); }
};

bool OpenFace(const std::vector<uint8_t>& bytes, int pixelSize, Face& face) {
    // The empty check comes first because finding the font's offset already reads the bytes. Index
    // 0 takes the first font of a collection.
    if (bytes.empty() || !stbtt_InitFont(&face.info, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0)))
        return false;
    // The pixel size sets the em square, not the line height: with 2048 units to the em, 32 pixels
    // give a scale of 1/64, and Height() may come out above 32.
    face.scale = stbtt_ScaleForMappingEmToPixels(&face.info, static_cast<float>(pixelSize));
    stbtt_GetFontVMetrics(&face.info, &face.ascent, &face.descent, &face.lineGap);
    return true;
}

// The pen's travel over a line in unrounded pixels, kerning included. Rasterize moves its pen by
// the same sums; if the two differed, centred and right-aligned lines would be misplaced.
float Advance(const Face& face, const std::vector<uint32_t>& line) {
    float x = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        int advance = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&face.info, static_cast<int>(line[i]), &advance, &lsb);
        x += advance * face.scale;
        if (i + 1 < line.size())
            x += stbtt_GetCodepointKernAdvance(&face.info, static_cast<int>(line[i]), static_cast<int>(line[i + 1])) *
                 face.scale;
    }
    return x;
}

// Lines split at line breaks and, with a wrap width, between words where a line would grow wider.
std::vector<std::vector<uint32_t>> Lines(const Face& face, const std::vector<uint32_t>& text, int wrapWidth) {
    // There is one line from the start, so lines.back() is valid and even empty text gives a line.
    std::vector<std::vector<uint32_t>> lines(1);
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '\n') {
            lines.emplace_back();
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && text[end] != ' ' && text[end] != '\n') ++end;
        // At a space that opens a line the word is empty and adds nothing; the skip below then
        // moves past it. Leading and trailing spaces vanish, and a run between words becomes one
        // space.
        std::vector<uint32_t> word(text.begin() + static_cast<long>(i), text.begin() + static_cast<long>(end));
        std::vector<uint32_t>& line = lines.back();
        std::vector<uint32_t> joined = line;
        if (!joined.empty()) joined.push_back(' ');
        joined.insert(joined.end(), word.begin(), word.end());
        // With words 40 wide, a space of 10 and a wrap width of 60, the joined 90 starts a new
        // line. A word too wide by itself stays whole, because an empty line takes any word.
        // `line` must not be used after push_back, which can move the vector's elements.
        if (wrapWidth > 0 && !line.empty() && Advance(face, joined) > static_cast<float>(wrapWidth)) lines.push_back(word);
        else line = std::move(joined);
        i = end;
        while (i < text.size() && text[i] == ' ') ++i;
    }
    return lines;
}

struct Coverage {
    glm::ivec2 size{0};
    std::vector<uint8_t> alpha;  // top row first
};

// Draws the lines onto one canvas as wide as the widest of them, whatever the wrap width. `align`
// is 0 for left, 2 for right and anything else for centre.
Coverage Rasterize(const Face& face, const std::vector<std::vector<uint32_t>>& lines, int wrapWidth, int align) {
    float widest = 0;
    for (const auto& line : lines) widest = std::max(widest, Advance(face, line));
    Coverage out;
    const int width = std::max(1, wrapWidth > 0 && lines.size() > 1 ? std::max(static_cast<int>(std::ceil(widest)), 1)
                                                                    : static_cast<int>(std::ceil(widest)));
    out.size = {width, face.Height() + face.LineSkip() * (static_cast<int>(lines.size()) - 1)};
    out.alpha.assign(static_cast<size_t>(out.size.x) * out.size.y, 0);
    const float baseline0 = face.ascent * face.scale;
    for (size_t l = 0; l < lines.size(); ++l) {
        const auto& line = lines[l];
        const float lineWidth = Advance(face, line);
        float x = align == 0 ? 0 : align == 2 ? width - lineWidth : (width - lineWidth) / 2;
        const float baseline = baseline0 + static_cast<float>(face.LineSkip() * static_cast<int>(l));
        for (size_t i = 0; i < line.size(); ++i) {
            const int cp = static_cast<int>(line[i]);
            int advance = 0, lsb = 0;
            stbtt_GetCodepointHMetrics(&face.info, cp, &advance, &lsb);
            // The glyph is rasterized at the pen's fraction of a pixel and placed at the whole
            // part: x = 12.4 gives a shift of 0.4 and column 12 plus x0. Rounding the pen instead
            // would make the spacing uneven.
            const float shift = x - std::floor(x);
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetCodepointBitmapBoxSubpixel(&face.info, cp, face.scale, face.scale, shift, 0, &x0, &y0, &x1, &y1);
            const int gw = x1 - x0, gh = y1 - y0;
            // A space has an empty box: it draws nothing but still moves the pen.
            if (gw > 0 && gh > 0) {
                std::vector<uint8_t> glyph(static_cast<size_t>(gw) * gh);
                stbtt_MakeCodepointBitmapSubpixel(&face.info, glyph.data(), gw, gh, gw, face.scale, face.scale, shift, 0, cp);
                const int ox = static_cast<int>(std::floor(x)) + x0;
                const int oy = static_cast<int>(std::lround(baseline)) + y0;
                for (int gy = 0; gy < gh; ++gy)
                    for (int gx = 0; gx < gw; ++gx) {
                        const int px = ox + gx, py = oy + gy;
                        // A glyph's box may reach past its advance or the font's ascent, so pixels
                        // off the canvas are dropped.
                        if (px < 0 || py < 0 || px >= out.size.x || py >= out.size.y) continue;
                        uint8_t& dst = out.alpha[static_cast<size_t>(py) * out.size.x + px];
                        // Neighbouring boxes can overlap, and the larger coverage wins, so a
                        // glyph's blank corner does not erase the one before it.
                        dst = std::max(dst, glyph[static_cast<size_t>(gy) * gw + gx]);
                    }
            }
            x += advance * face.scale;
            if (i + 1 < line.size())
                x += stbtt_GetCodepointKernAdvance(&face.info, cp, static_cast<int>(line[i + 1])) * face.scale;
        }
    }
    return out;
}

// The coverage grown by `radius` pixels in every direction (a round pen), on a canvas larger by the
// radius on every side.
Coverage Dilate(const Coverage& in, int radius) {
    Coverage out;
    out.size = in.size + glm::ivec2(2 * radius);
    out.alpha.assign(static_cast<size_t>(out.size.x) * out.size.y, 0);
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            // The extra `radius` fills out small pens: at radius 1 the limit is 2, so the
            // diagonals stay; at radius 2 it is 6, so (2,1) stays and (2,2) goes.
            if (dx * dx + dy * dy > radius * radius + radius) continue;
            for (int y = 0; y < in.size.y; ++y) {
                const uint8_t* src = in.alpha.data() + static_cast<size_t>(y) * in.size.x;
                // The row and column offsets run from 0 to 2 * radius, so the shifted copy always
                // fits the larger canvas.
                uint8_t* dst = out.alpha.data() + static_cast<size_t>(y + radius + dy) * out.size.x + radius + dx;
                for (int x = 0; x < in.size.x; ++x) dst[x] = std::max(dst[x], src[x]);
            }
        }
    return out;
}

GlTexture Texture(const Coverage& c) {
    // GL's first row is the bottom one.
    std::vector<uint8_t> flipped(c.alpha.size());
    for (int y = 0; y < c.size.y; ++y)
        std::copy_n(c.alpha.data() + static_cast<size_t>(y) * c.size.x, c.size.x,
                    flipped.data() + static_cast<size_t>(c.size.y - 1 - y) * c.size.x);
    return GlTexture(GlTexture::Format::Alpha, c.size, flipped.data());
}

}  // namespace

bool TextCache::Open(const std::string& fontPath, std::string& error) {
    std::ifstream in(fontPath, std::ios::binary);
    if (!in) {
        error = "font not found: " + fontPath;
        return false;
    }
    fontBytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    Face face;
    // A trial parse; the size 16 does not matter, since the face is dropped and later calls open
    // their own from fontBytes_.
    if (!OpenFace(fontBytes_, 16, face)) {
        fontBytes_.clear();
        error = "not a font file: " + fontPath;
        return false;
    }
    fontPath_ = fontPath;
    return true;
}

TextCache::~TextCache() = default;

// Measures the text as one line, without wrapping. Empty text has no width but the full height.
glm::ivec2 TextCache::Measure(const std::string& text, int pixelSize) {
    Face face;
    if (!ready() || !OpenFace(fontBytes_, std::max(pixelSize, 1), face)) return {0, 0};
    return {static_cast<int>(std::ceil(Advance(face, Codepoints(text)))), face.Height()};
}

// The cache owns the result, and a later call may evict it, so callers should not hold the pointer
// across calls.
const TextCache::Rendered* TextCache::Get(const std::string& text, int pixelSize, int outlinePixels, int wrapWidth,
                                          int align) {
    if (text.empty() || !ready()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    // The text comes last because it may itself contain slashes. The size is clamped first, so 600
    // and 512 share an entry.
    const std::string key = std::to_string(pixelSize) + "/" + std::to_string(outlinePixels) + "/" +
                            std::to_string(wrapWidth) + "/" + std::to_string(align) + "/" + text;
    if (auto it = entries_.find(key); it != entries_.end()) {
        // Moves the key to the most recently used end; splice keeps the stored list position
        // valid.
        order_.splice(order_.end(), order_, it->second.position);
        return it->second.rendered.get();
    }
    Face face;
    if (!OpenFace(fontBytes_, pixelSize, face)) return nullptr;
    const Coverage fill = Rasterize(face, Lines(face, Codepoints(text), wrapWidth), wrapWidth, align);
    auto rendered = std::make_unique<Rendered>();
    rendered->size = fill.size;
    rendered->fill = Texture(fill);
    if (outlinePixels > 0) {
        // The outline covers the letters' inside too, not just a ring. With 2 pixels, a 100x38
        // fill gets a 104x42 outline, while `size` stays the fill's.
        rendered->outline = Texture(Dilate(fill, outlinePixels));
        rendered->outlinePixels = outlinePixels;
    }
    // The least recently used entry goes first, before the new one is added, so the result
    // returned here is not evicted. The key is read from the list, so the entry is erased before
    // the pop.
    while (entries_.size() >= kCapacity) {
        entries_.erase(order_.front());
        order_.pop_front();
    }
    order_.push_back(key);
    auto position = std::prev(order_.end());
    const Rendered* result = rendered.get();
    entries_.emplace(key, Entry{std::move(rendered), position});
    return result;
}

}  // namespace platform::gl
