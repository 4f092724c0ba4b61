/*
 * Draws rectangles, pictures and labels one quad at a time through the shared UI shader. Begin
 * fixes the scale and binds the blend state, program and quad that the drawing calls rely on, so
 * they belong between Begin and End with no other program or vertex array bound meanwhile. Rect
 * and Picture convert canvas sizes to pixels and call Draw; Label gets its textures from the text
 * cache and reaches Draw through DrawPixels. Later quads blend over earlier ones.
 */
#include "platform/gl/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"

namespace platform::gl {

UiPainter::UiPainter(ShaderLibrary& shaders, TextCache& text) : shaders_(shaders), text_(text) {}

void UiPainter::Begin(glm::ivec2 pixels) {
    target_ = glm::max(pixels, glm::ivec2(1));
    // Only the height sets the scale: at 1920 reference units, a target 960 high gives 0.5 pixels
    // per unit.
    pixelsPerUnit_ = static_cast<float>(target_.y) / engine::Canvas::kReferenceHeight;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // the UI shader writes premultiplied colour
    shaders_.ui.Use();
    shaders_.ui.Set("uTarget", glm::vec2(target_));
    shaders_.ui.Set("uTexture", 0);
    glBindVertexArray(quad_.vao());
}

void UiPainter::End() {
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

// On a 540 x 960 target, canvas (100, -200) lands at (270 + 50, 480 - 100) = (320, 380).
glm::vec2 UiPainter::ToPixels(glm::vec2 canvas) const { return glm::vec2(target_) / 2.0f + canvas * pixelsPerUnit_; }

// Takes the half size in pixels and ignores quad.half, while the centre and the style's lengths
// are still in canvas units and are scaled here.
void UiPainter::Draw(const Quad& quad, glm::vec2 halfPixels, const Style& style, const GlTexture* texture, float padPixels) {
    GlShader& s = shaders_.ui;
    const glm::vec2 ax(std::cos(quad.angle), std::sin(quad.angle)), ay(-ax.y, ax.x);
    s.Set("uCenter", ToPixels(quad.center));
    s.Set("uAxisX", ax * halfPixels.x);
    s.Set("uAxisY", ay * halfPixels.y);
    s.Set("uPadding", glm::vec2(padPixels));
    s.Set("uUvRect", glm::vec4(0, 0, 1, 1));
    s.Set("uHalfSize", halfPixels);
    s.Set("uRadius", style.radius * pixelsPerUnit_);
    s.Set("uBorder", style.border * pixelsPerUnit_);
    s.Set("uSoftness", style.softness * pixelsPerUnit_);
    s.Set("uFill", style.fill);
    s.Set("uColorTop", style.top);
    s.Set("uColorBottom", style.bottom);
    s.Set("uGrey", style.grey);
    s.Set("uBrightness", style.brightness);
    if (texture) texture->Bind(0);
    // Mode 0 is a plain shape; the others tell the shader how to read the texture's format.
    int mode = 0;
    if (texture) {
        switch (texture->format()) {
            case GlTexture::Format::Rgba: mode = 1; break;
            case GlTexture::Format::Alpha: mode = 2; break;
            case GlTexture::Format::PremultipliedRgba: mode = 3; break;
        }
    }
    s.Set("uTextureMode", mode);
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

void UiPainter::Rect(const Quad& quad, const Style& style) {
    const glm::vec2 half = glm::abs(quad.half) * pixelsPerUnit_;
    if (half.x <= 0 || half.y <= 0) return;
    // The padding leaves room for the blur plus one pixel: softness 10 at 0.5 pixels per unit
    // gives 6.
    Draw(quad, half, style, nullptr, style.softness * pixelsPerUnit_ + 1.0f);
}

void UiPainter::Picture(const Quad& quad, const GlTexture& texture, glm::vec4 tint, float fill, float grey, float brightness) {
    const glm::vec2 half = glm::abs(quad.half) * pixelsPerUnit_;
    if (half.x <= 0 || half.y <= 0 || !texture) return;
    Style style;
    style.top = style.bottom = tint;
    style.fill = fill;
    style.grey = grey;
    style.brightness = brightness;
    // No rounding and a hard edge: the picture's own alpha shapes it.
    style.softness = 0.01f / std::max(pixelsPerUnit_, 1e-3f);
    Draw(quad, half, style, &texture, 0);
}

void UiPainter::DrawPixels(glm::vec2 centerPx, glm::vec2 halfPx, float angle, const GlTexture& texture,
                           glm::vec4 color, float grey, float brightness) {
    Quad q;
    // The inverse of ToPixels, which Draw applies again; q.half stays unset because Draw does not
    // read it.
    q.center = (centerPx - glm::vec2(target_) / 2.0f) / pixelsPerUnit_;
    q.angle = angle;
    Style style;
    style.top = style.bottom = color;
    style.softness = 0.01f / std::max(pixelsPerUnit_, 1e-3f);
    style.grey = grey;
    style.brightness = brightness;
    Draw(q, halfPx, style, &texture, 0);
}

void UiPainter::Label(const std::string& text, const Quad& box, const TextStyle& style) {
    if (text.empty() || style.color.a <= 0) return;
    const float boxWidth = std::abs(box.half.x) * 2 * pixelsPerUnit_;
    int pixelSize = static_cast<int>(std::lround(style.fontSize * pixelsPerUnit_));
    if (pixelSize < 4) return;
    int wrap = 0;
    const glm::ivec2 natural = text_.Measure(text, pixelSize);
    // Measure treats the text as one line, so text with its own line breaks keeps its size and is
    // not wrapped.
    if (boxWidth > 0 && natural.x > boxWidth && text.find('\n') == std::string::npos) {
        // At size 24, a text 160 wide in a box of 120 shrinks by 0.75 to 18; one 300 wide stops at
        // 0.6, giving 14, and wraps if still too wide.
        const float shrink = std::max(0.6f, boxWidth / static_cast<float>(natural.x));
        pixelSize = std::max(4, static_cast<int>(std::floor(static_cast<float>(pixelSize) * shrink)));
        if (text_.Measure(text, pixelSize).x > boxWidth) wrap = static_cast<int>(boxWidth);
    }
    const int outlinePx = style.outline > 0 && style.outlineColor.a > 0
                              ? std::max(1, static_cast<int>(std::lround(style.outline * pixelsPerUnit_)))
                              : 0;
    const TextCache::Rendered* r = text_.Get(text, pixelSize, outlinePx, wrap, style.align);
    if (!r) return;
    // Texel-exact placement keeps small labels crisp.
    const glm::vec2 half = glm::vec2(r->size) / 2.0f;
    glm::vec2 centre = ToPixels(box.center);
    // Half the spare width: a box of 200 and a text of 120 leave 40 to shift along the box's own
    // axis. A text wider than the box stays centred.
    const float slack = std::max(0.0f, boxWidth / 2 - half.x);
    const glm::vec2 ax(std::cos(box.angle), std::sin(box.angle));
    if (style.align == 0) centre -= ax * slack;
    if (style.align == 2) centre += ax * slack;
    // Rounds the lower left corner, not the centre: width 25 centred at 100.2 starts at 87.7,
    // moves to 88 and is centred at 100.5.
    centre = glm::floor(centre - half + 0.5f) + half;
    const GlTexture& under = r->outline ? r->outline : r->fill;
    const glm::vec2 underHalf = half + glm::vec2(static_cast<float>(r->outlinePixels));
    if (style.shadow) {
        // The shadow falls about 7% of the font size, at least one pixel; size 24 gives 2.
        const glm::vec2 drop(0, -std::max(1.0f, std::round(static_cast<float>(pixelSize) * 0.07f)));
        const float a = 0.28f * style.color.a * (r->outline ? std::max(style.outlineColor.a, 0.5f) : 1.0f);
        DrawPixels(centre + drop, underHalf, box.angle, under, {0.05f, 0.05f, 0.2f, a}, 0, 1);
    }
    if (r->outline) {
        glm::vec4 oc = style.outlineColor;
        // The outline fades together with the text.
        oc.a *= style.color.a;
        DrawPixels(centre, underHalf, box.angle, r->outline, oc, style.grey, style.brightness);
    }
    DrawPixels(centre, half, box.angle, r->fill, style.color, style.grey, style.brightness);
}

}  // namespace platform::gl
