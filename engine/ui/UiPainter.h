#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/render/UiAtlas.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/FontAtlas.h"

namespace engine {

// Paints 2D shapes, pictures and labels into a frame's UI draw list, in canvas units (1080 x 1920
// reference units, origin at the centre, y up), scaled to the target by its height. Pictures and
// glyphs come from the UI atlas; quads that share an atlas page (or need none) join one batch.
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

    UiPainter(UiAtlas& atlas, FontAtlas& font) : atlas_(atlas), font_(font) {}

    // Starts painting into `list` (emptied) for a target of `pixels`.
    void Begin(UiDrawList& list, glm::ivec2 pixels);
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    glm::ivec2 target() const { return target_; }
    UiAtlas& atlas() { return atlas_; }

    void Rect(const Quad& quad, const Style& style);
    // A picture stretched over the quad, multiplied by `tint`.
    void Picture(const Quad& quad, const AtlasRegion& picture, glm::vec4 tint, float fill = 1, float grey = 0,
                 float brightness = 1);
    // A label in the quad: one line, shrunk to fit its width (down to 60%), wrapped beyond that.
    void Label(const std::string& text, const Quad& box, const TextStyle& style);

private:
    struct Corners {
        glm::vec2 center{0}, axisX{1, 0}, axisY{0, 1}, half{0};
        float pad = 0;
    };
    void Emit(const Corners& c, const glm::vec4& uv, int page, const glm::vec4& shape, glm::vec4 top, glm::vec4 bottom,
              UiVertex::Mode mode, float grey, float brightness);
    glm::vec2 ToPixels(glm::vec2 canvas) const;

    UiAtlas& atlas_;
    FontAtlas& font_;
    UiDrawList* list_ = nullptr;
    glm::ivec2 target_{1};
    float pixelsPerUnit_ = 1;
};

}  // namespace engine
