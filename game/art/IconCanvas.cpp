/*
 * Turns each shape into a signed-distance function and a bounding box, then blends or cuts it into
 * the image pixel by pixel. The shape methods build these two and pass them to Fill or Erase,
 * which differ only in what they do to a pixel. Both go through Cover, the one loop that maps
 * pixels to unit space and works out coverage. Calls apply at once, so later shapes lie over
 * earlier ones and an erase cuts only what is already there.
 */
#include "game/art/IconCanvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/constants.hpp>

namespace game {

IconCanvas::IconCanvas(glm::ivec2 size) {
    // At least one pixel each way, so the division below and the scale in Cover are never by zero.
    image_.size = glm::max(size, glm::ivec2(1));
    image_.pixels.assign(static_cast<size_t>(image_.size.x) * image_.size.y * 4, 0);
    pixel_ = 1.0f / static_cast<float>(std::max(image_.size.x, image_.size.y));
}

// Visits only the pixels of `box`, so a box smaller than the shape would clip it; `apply` gets the
// pixel, its coverage and its height in the box from 0 (top) to 1.
void IconCanvas::Cover(const Distance& shape, glm::vec4 box, const std::function<void(uint8_t*, float, float)>& apply) {
    // Icons are square in unit space; a non-square image maps the unit square onto its longer side,
    // centred.
    const glm::vec2 size(image_.size);
    const float scale = std::max(size.x, size.y);
    // For a 200 x 100 image the scale is 200 and the offset (0, -50), so only unit y from 0.25 to
    // 0.75 lands in the image.
    const glm::vec2 offset = (size - glm::vec2(scale)) / 2.0f;
    // The two spare pixels hold the soft edge, which reaches half a pixel outside the shape.
    const int x0 = std::max(0, static_cast<int>(std::floor(box.x * scale + offset.x)) - 2);
    const int y0 = std::max(0, static_cast<int>(std::floor(box.y * scale + offset.y)) - 2);
    const int x1 = std::min(image_.size.x, static_cast<int>(std::ceil(box.z * scale + offset.x)) + 2);
    const int y1 = std::min(image_.size.y, static_cast<int>(std::ceil(box.w * scale + offset.y)) + 2);
    const float height = std::max(box.w - box.y, 1e-6f);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const glm::vec2 p = (glm::vec2(x + 0.5f, y + 0.5f) - offset) / scale;
            // The edge is a ramp one pixel wide: 1 from half a pixel inside, 0.5 on the outline, 0
            // from half a pixel outside.
            const float coverage = std::clamp(0.5f - shape(p) / pixel_, 0.0f, 1.0f);
            if (coverage <= 0) continue;
            apply(&image_.pixels[(static_cast<size_t>(y) * image_.size.x + x) * 4], coverage,
                  std::clamp((p.y - box.y) / height, 0.0f, 1.0f));
        }
}

void IconCanvas::Fill(const Distance& shape, glm::vec4 box, const Paint& paint) {
    Cover(shape, box, [&](uint8_t* px, float coverage, float t) {
        const glm::vec4 src = glm::mix(paint.top, paint.bottom, t);
        const float sa = src.a * coverage;
        const float da = px[3] / 255.0f;
        const float oa = sa + da * (1 - sa);
        for (int k = 0; k < 3; ++k) {
            const float d = px[k] / 255.0f;
            // Transparent pixels take the paint's colour, so filtering never darkens edges.
            const float c = oa > 0 ? (src[k] * sa + d * da * (1 - sa)) / oa : src[k];
            px[k] = static_cast<uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255));
        }
        px[3] = static_cast<uint8_t>(std::lround(oa * 255));
    });
}

void IconCanvas::Erase(const Distance& shape, glm::vec4 box) {
    Cover(shape, box, [](uint8_t* px, float coverage, float) {
        // Colour stays as it was; only alpha drops.
        px[3] = static_cast<uint8_t>(std::lround(px[3] * (1 - coverage)));
    });
}

float IconCanvas::CircleDistance(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }

float IconCanvas::RoundedRectDistance(glm::vec2 p, glm::vec2 c, glm::vec2 half, float radius) {
    // A radius above the shorter half side would make the corner circles overlap.
    radius = std::min(radius, std::min(half.x, half.y));
    const glm::vec2 q = glm::abs(p - c) - half + glm::vec2(radius);
    // The first term measures outside the corner, the second inside. At the centre of a 0.3 x 0.2
    // half size with radius 0.05, q is (-0.25, -0.15), giving -0.15 - 0.05 = -0.2, the distance to
    // the nearer side.
    return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float IconCanvas::SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 pa = p - a, ba = b - a;
    // Clamping to the ends gives lines round caps; the tiny floor makes a segment of no length act
    // as a point.
    const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-12f), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}

float IconCanvas::PolygonDistance(glm::vec2 p, const std::vector<glm::vec2>& v) {
    float d = std::numeric_limits<float>::max();
    bool inside = false;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        d = std::min(d, SegmentDistance(p, v[j], v[i]));
        // Even-odd crossing test. The first half passes only when the edge's ends differ in y, so
        // the division is never by zero.
        if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -d : d;
}

void IconCanvas::Circle(glm::vec2 c, float r, const Paint& paint) {
    Fill([=](glm::vec2 p) { return CircleDistance(p, c, r); }, {c.x - r, c.y - r, c.x + r, c.y + r}, paint);
}

void IconCanvas::Ring(glm::vec2 c, float r, float width, const Paint& paint) {
    // The box reaches half a width past the ring, so a gradient does not quite run end to end:
    // with r 0.4 and width 0.1 the ring spans 0.05 to 0.95 of it.
    Fill([=](glm::vec2 p) { return std::abs(glm::length(p - c) - r) - width / 2; },
         {c.x - r - width, c.y - r - width, c.x + r + width, c.y + r + width}, paint);
}

void IconCanvas::RoundedRect(glm::vec2 c, glm::vec2 half, float radius, const Paint& paint) {
    Fill([=](glm::vec2 p) { return RoundedRectDistance(p, c, half, radius); },
         {c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y}, paint);
}

void IconCanvas::Line(glm::vec2 a, glm::vec2 b, float width, const Paint& paint) {
    const glm::vec2 lo = glm::min(a, b) - glm::vec2(width), hi = glm::max(a, b) + glm::vec2(width);
    Fill([=](glm::vec2 p) { return SegmentDistance(p, a, b) - width / 2; }, {lo.x, lo.y, hi.x, hi.y}, paint);
}

void IconCanvas::Arc(glm::vec2 c, float r, float width, float a0, float a1, const Paint& paint) {
    // Screen y runs down, so counter-clockwise on screen is a negative angle in image space.
    const float mid = (a0 + a1) / 2, halfSpan = std::abs(a1 - a0) / 2;
    const glm::vec2 end0 = c + r * glm::vec2(std::cos(a0), -std::sin(a0));
    const glm::vec2 end1 = c + r * glm::vec2(std::cos(a1), -std::sin(a1));
    Fill(
        [=](glm::vec2 p) {
            const glm::vec2 d = p - c;
            float angle = std::atan2(-d.y, d.x) - mid;
            // Wraps the difference into -pi..pi, or arcs across the left side would break: for 170
            // to 190 degrees, a point at -175 is -355 from the middle, which becomes 5, within the
            // half span of 10.
            angle = std::remainder(angle, glm::two_pi<float>());
            if (std::abs(angle) <= halfSpan) return std::abs(glm::length(d) - r) - width / 2;
            return std::min(glm::length(p - end0), glm::length(p - end1)) - width / 2;
        },
        {c.x - r - width, c.y - r - width, c.x + r + width, c.y + r + width}, paint);
}

void IconCanvas::Polygon(const std::vector<glm::vec2>& points, const Paint& paint) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (glm::vec2 p : points) lo = glm::min(lo, p), hi = glm::max(hi, p);
    Fill([=](glm::vec2 p) { return PolygonDistance(p, points); }, {lo.x, lo.y, hi.x, hi.y}, paint);
}

void IconCanvas::EraseCircle(glm::vec2 c, float r) {
    Erase([=](glm::vec2 p) { return CircleDistance(p, c, r); }, {c.x - r, c.y - r, c.x + r, c.y + r});
}

void IconCanvas::ErasePolygon(const std::vector<glm::vec2>& points) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (glm::vec2 p : points) lo = glm::min(lo, p), hi = glm::max(hi, p);
    Erase([=](glm::vec2 p) { return PolygonDistance(p, points); }, {lo.x, lo.y, hi.x, hi.y});
}

}  // namespace game
