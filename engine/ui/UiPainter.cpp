/*
 * Turns shapes, pictures and text given in canvas units into pixel-space quads, four vertices
 * each, appended to a draw list. Begin has to come first, since it sets the list and scale that
 * the other calls share; until then quads are dropped. Rect and Picture make one quad apiece,
 * Label one per visible glyph, and all of them go through Emit, which culls, batches and writes
 * vertices. Quads stay in call order, so whatever belongs underneath must be painted earlier.
 */
#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"

namespace engine {

// The list is kept by pointer, so it must outlive the painting. A zero or negative size becomes
// one pixel, so the scale never comes from an empty target.
void UiPainter::Begin(UiDrawList& list, glm::ivec2 pixels) {
    target_ = glm::max(pixels, glm::ivec2(1));
    pixelsPerUnit_ = Canvas::PixelsPerUnit(glm::vec2(target_));
    list_ = &list;
    list.Clear(target_);
}

// Canvas (0, 0) lands on the target's middle, (540, 960) for 1080 x 1920. Y still points up
// afterwards.
glm::vec2 UiPainter::ToPixels(glm::vec2 canvas) const { return glm::vec2(target_) / 2.0f + canvas * pixelsPerUnit_; }

void UiPainter::Emit(const Corners& c, const glm::vec4& uv, int page, const glm::vec4& shape, glm::vec4 top,
                     glm::vec4 bottom, UiVertex::Mode mode, float grey, float brightness) {
    if (!list_) return;
    // Padding (pixels) grows the quad so soft edges and shadows are not cut off.
    const glm::vec2 grow = glm::vec2(1) + glm::vec2(c.pad) / glm::max(c.half, glm::vec2(1e-3f));
    // Quads wholly outside the target (a panel slid off screen) are left out.
    const glm::vec2 reach = glm::abs(c.axisX) * c.half.x * grow.x + glm::abs(c.axisY) * c.half.y * grow.y;
    // reach is half the upright box around the turned, padded quad, so a rotated corner that still
    // shows keeps its quad.
    if (c.center.x + reach.x < 0 || c.center.y + reach.y < 0 || c.center.x - reach.x > static_cast<float>(target_.x) ||
        c.center.y - reach.y > static_cast<float>(target_.y))
        return;
    std::vector<UiBatch>& batches = list_->batches;
    const int first = static_cast<int>(list_->vertices.size());
    // Page -1 needs no texture and fits any batch. Shape, page 0, shape, page 1 gives one batch of
    // 12 vertices on page 0, then one starting at vertex 12.
    if (batches.empty() || (page >= 0 && batches.back().page >= 0 && batches.back().page != page))
        batches.push_back({page, first, 0});
    // A batch opened by plain shapes takes the page of its first textured quad.
    if (page >= 0) batches.back().page = page;
    batches.back().count += 4;
    static constexpr glm::vec2 kCorners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const glm::vec2 q : kCorners) {
        UiVertex v;
        const glm::vec2 g = q * grow;
        v.position = c.center + g.x * c.half.x * c.axisX + g.y * c.half.y * c.axisY;
        // Pixels from the centre, running past half in the padding: half 10 with pad 1 gives 11.
        v.local = g * c.half;
        const glm::vec2 t = g * 0.5f + 0.5f;  // 0 at the left and bottom edge
        // The v axis is flipped because t.y is 0 at the bottom edge. Textured callers leave pad at
        // 0, which keeps t within 0..1 and the coordinates inside their atlas region.
        v.uv = {uv.x + (uv.z - uv.x) * t.x, uv.w + (uv.y - uv.w) * t.y};
        v.half = c.half;
        v.shape = shape;
        v.top = top;
        v.bottom = bottom;
        v.mode = {static_cast<float>(mode), grey, brightness, 0};
        list_->vertices.push_back(v);
    }
}

void UiPainter::Rect(const Quad& quad, const Style& style) {
    const glm::vec2 half = glm::abs(quad.half) * pixelsPerUnit_;
    if (half.x <= 0 || half.y <= 0) return;
    Corners c;
    c.center = ToPixels(quad.center);
    c.axisX = {std::cos(quad.angle), std::sin(quad.angle)};
    c.axisY = {-c.axisX.y, c.axisX.x};
    c.half = half;
    // Room for the blur plus one pixel for the edge itself.
    c.pad = style.softness * pixelsPerUnit_ + 1.0f;
    const glm::vec4 shape(style.radius * pixelsPerUnit_, style.border * pixelsPerUnit_, style.softness * pixelsPerUnit_,
                          style.fill);
    Emit(c, glm::vec4(0), -1, shape, style.top, style.bottom, UiVertex::kShape, style.grey, style.brightness);
}

void UiPainter::Picture(const Quad& quad, const AtlasRegion& picture, glm::vec4 tint, float fill, float grey,
                        float brightness) {
    const glm::vec2 half = glm::abs(quad.half) * pixelsPerUnit_;
    if (half.x <= 0 || half.y <= 0 || !picture) return;
    Corners c;
    c.center = ToPixels(quad.center);
    c.axisX = {std::cos(quad.angle), std::sin(quad.angle)};
    c.axisY = {-c.axisX.y, c.axisX.x};
    c.half = half;
    // No rounding and a hard edge: the picture's own alpha shapes it.
    Emit(c, picture.uv, picture.page, glm::vec4(0, 0, 0.01f, fill), tint, tint, UiVertex::kPicture, grey, brightness);
}

void UiPainter::Label(const std::string& text, const Quad& box, const TextStyle& style) {
    if (text.empty() || style.color.a <= 0 || !font_.ready()) return;
    const float boxWidth = std::abs(box.half.x) * 2 * pixelsPerUnit_;
    float pixelSize = std::round(style.fontSize * pixelsPerUnit_);
    if (pixelSize < 4) return;
    auto widest = [](const std::vector<FontAtlas::Line>& lines) {
        float w = 0;
        for (const auto& line : lines) w = std::max(w, line.width);
        return w;
    };
    float wrap = 0;  // bake pixels
    const float natural = widest(font_.Layout(text, 0)) * pixelSize / FontAtlas::kBakePixels;
    // Text with its own line breaks keeps its size and lines, even when wider than the box.
    if (boxWidth > 0 && natural > boxWidth && text.find('\n') == std::string::npos) {
        // At size 40 in a 400 pixel box, a natural width of 500 shrinks to size 32 and fits; 1000
        // stops at size 24, still 600 wide, and so wraps.
        const float shrink = std::max(0.6f, boxWidth / natural);
        pixelSize = std::max(4.0f, std::floor(pixelSize * shrink));
        if (natural * pixelSize / std::round(style.fontSize * pixelsPerUnit_) > boxWidth)
            wrap = boxWidth * FontAtlas::kBakePixels / pixelSize;
    }
    const float k = pixelSize / FontAtlas::kBakePixels;  // screen pixels per bake pixel
    const float outline = style.outline > 0 && style.outlineColor.a > 0
                              ? std::max(1.0f, std::round(style.outline * pixelsPerUnit_))
                              : 0.0f;
    const std::vector<FontAtlas::Line> lines = font_.Layout(text, wrap);
    const glm::vec2 block(widest(lines) * k, static_cast<float>(lines.size()) * font_.lineHeight() * k);
    const glm::vec2 axisX(std::cos(box.angle), std::sin(box.angle)), axisY(-axisX.y, axisX.x);
    glm::vec2 centre = ToPixels(box.center);
    // Zero when the block is wider than the box, which then stays centred and overhangs both sides
    // equally.
    const float slack = std::max(0.0f, boxWidth / 2 - block.x / 2);
    if (style.align == 0) centre -= axisX * slack;
    if (style.align == 2) centre += axisX * slack;
    // Puts the block's lower left corner on a whole pixel: centre 100.3 with width 51 moves to
    // 100.5.
    centre = glm::floor(centre - block / 2.0f + 0.5f) + block / 2.0f;

    auto pass = [&](glm::vec2 offset, glm::vec4 colour, float grow, float grey, float brightness) {
        for (size_t i = 0; i < lines.size(); ++i) {
            const FontAtlas::Line& line = lines[i];
            const float free = block.x - line.width * k;
            float pen = -block.x / 2 + (style.align == 0 ? 0 : style.align == 2 ? free : free / 2);
            const float baseline = block.y / 2 - (font_.ascent() + static_cast<float>(i) * font_.lineHeight()) * k;
            for (size_t g = 0; g < line.codepoints.size(); ++g) {
                const uint32_t cp = line.codepoints[g];
                if (g > 0) pen += font_.Kerning(line.codepoints[g - 1], cp) * k;
                const FontAtlas::Glyph& glyph = font_.Find(cp, atlas_);
                // A glyph without a picture draws nothing but still advances the pen.
                if (glyph.region) {
                    const glm::vec2 size = glm::vec2(glyph.region.size) * k;
                    const glm::vec2 topLeft(pen + glyph.offset.x * k, baseline - glyph.offset.y * k);
                    const glm::vec2 local = topLeft + glm::vec2(size.x, -size.y) / 2.0f;
                    Corners c;
                    // The glyph turns about the block's centre; offset is not turned, so a shadow
                    // falls straight down even from a tilted label.
                    c.center = centre + offset + axisX * local.x + axisY * local.y;
                    c.axisX = axisX;
                    c.axisY = axisY;
                    c.half = size / 2.0f;
                    Emit(c, glyph.region.uv, glyph.region.page, glm::vec4(k, grow, 0, 1), colour, colour,
                         UiVertex::kGlyph, grey, brightness);
                }
                pen += glyph.advance * k;
            }
        }
    };
    if (style.shadow) {
        const glm::vec2 drop(0, -std::max(1.0f, std::round(pixelSize * 0.07f)));
        // The shadow fades with the text, and is grown by the outline width to match the outlined
        // letters.
        const float a = 0.28f * style.color.a * (outline > 0 ? std::max(style.outlineColor.a, 0.5f) : 1.0f);
        pass(drop, {0.05f, 0.05f, 0.2f, a}, outline, 0, 1);
    }
    if (outline > 0) {
        glm::vec4 oc = style.outlineColor;
        oc.a *= style.color.a;
        pass({0, 0}, oc, outline, style.grey, style.brightness);
    }
    // Painted last, over the shadow and outline.
    pass({0, 0}, style.color, 0, style.grey, style.brightness);
}

}  // namespace engine
