#pragma once
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RgbaImage.h"

namespace game {

// A small vector painter for icons, drawn on the CPU into an RGBA image with anti-aliased edges.
// Coordinates are in the unit square (0,0 top left, 1,1 bottom right) scaled to the image; every
// shape is given by its signed distance, so edges stay smooth at any size. Paint composites over
// what is there (straight alpha); Erase cuts the shape out.
class IconCanvas {
public:
    explicit IconCanvas(glm::ivec2 size);

    // A fill: one colour, or a vertical gradient from `top` to `bottom` over the shape's box.
    struct Paint {
        glm::vec4 top{1};
        glm::vec4 bottom{1};
        Paint(glm::vec4 c = glm::vec4(1)) : top(c), bottom(c) {}  // NOLINT: a plain colour is a paint
        Paint(glm::vec4 t, glm::vec4 b) : top(t), bottom(b) {}
    };
    using Distance = std::function<float(glm::vec2)>;  // unit-square point -> signed distance (units)

    void Fill(const Distance& shape, glm::vec4 box, const Paint& paint);
    void Erase(const Distance& shape, glm::vec4 box);

    void Circle(glm::vec2 c, float r, const Paint& paint);
    void Ring(glm::vec2 c, float r, float width, const Paint& paint);
    void RoundedRect(glm::vec2 c, glm::vec2 half, float radius, const Paint& paint);
    void Line(glm::vec2 a, glm::vec2 b, float width, const Paint& paint);
    // An arc of a circle from angle a0 to a1 (radians, 0 = right, counter-clockwise on screen), round caps.
    void Arc(glm::vec2 c, float r, float width, float a0, float a1, const Paint& paint);
    void Polygon(const std::vector<glm::vec2>& points, const Paint& paint);
    void EraseCircle(glm::vec2 c, float r);
    void ErasePolygon(const std::vector<glm::vec2>& points);

    static float CircleDistance(glm::vec2 p, glm::vec2 c, float r);
    static float RoundedRectDistance(glm::vec2 p, glm::vec2 c, glm::vec2 half, float radius);
    static float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b);
    static float PolygonDistance(glm::vec2 p, const std::vector<glm::vec2>& points);

    engine::RgbaImage& image() { return image_; }
    engine::RgbaImage Take() { return std::move(image_); }

private:
    void Cover(const Distance& shape, glm::vec4 box, const std::function<void(uint8_t*, float, float)>& apply);
    engine::RgbaImage image_;
    float pixel_;  // one pixel in units
};

}  // namespace game
