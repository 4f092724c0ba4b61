#pragma once
#include <string>

#include "platform/gl/GlApi.h"
#include <glm/glm.hpp>

#include "platform/gl/GlTexture.h"
#include "platform/gl/ShaderLibrary.h"
#include "platform/gl/TextCache.h"
#include "platform/gl/UnitQuad.h"

namespace platform::gl {

// Draws 2D shapes, pictures and labels over a frame, in canvas units (1080 x 1920 reference units,
// origin at the centre, y up), scaled to the target by its height.
class UiPainter {
public:
    // A rectangle in canvas units: centre, half size, rotation (radians, counter-clockwise).
    struct Quad {
        glm::vec2 center{0};
        glm::vec2 half{0};
        float angle = 0;
    };
    // How a rectangle is filled. Lengths in canvas units.
    struct Style {
        glm::vec4 top{1}, bottom{1};  // vertical gradient; equal for a flat colour
        float radius = 0;             // corner radius
        float border = 0;             // > 0: only a ring this wide inside the edge
        float softness = 0;           // > 0: the edge blurs over this distance (shadows, glows)
        float fill = 1;               // share of the width shown, from the left
        float grey = 0;               // 0..1 towards grey
        float brightness = 1;
    };
    struct TextStyle {
        float fontSize = 48;
        glm::vec4 color{1};
        glm::vec4 outlineColor{0, 0, 0, 0};
        float outline = 0;
        int align = 1;  // 0 left, 1 centre, 2 right
        bool shadow = true;
        float grey = 0;
        float brightness = 1;
    };

    UiPainter(ShaderLibrary& shaders, TextCache& text);
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    // Sets up blending for drawing over a target of `pixels` (bound by the caller).
    void Begin(glm::ivec2 pixels);
    void End();
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    glm::ivec2 target() const { return target_; }

    void Rect(const Quad& quad, const Style& style);
    // A picture stretched over the quad, multiplied by `tint`.
    void Picture(const Quad& quad, const GlTexture& texture, glm::vec4 tint, float fill = 1, float grey = 0,
                 float brightness = 1);
    // A label in the quad: one line, shrunk to fit its width (down to 60%), wrapped beyond that.
    void Label(const std::string& text, const Quad& box, const TextStyle& style);

private:
    void Draw(const Quad& quad, glm::vec2 halfPixels, const Style& style, const GlTexture* texture, float padPixels);
    void DrawPixels(glm::vec2 centerPx, glm::vec2 halfPx, float angle, const GlTexture& texture, glm::vec4 color,
                    float grey, float brightness);
    glm::vec2 ToPixels(glm::vec2 canvas) const;

    ShaderLibrary& shaders_;
    TextCache& text_;
    glm::ivec2 target_{1};
    float pixelsPerUnit_ = 1;
    UnitQuad quad_;
};

}  // namespace platform::gl
