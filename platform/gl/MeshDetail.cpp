/*
 * Lowers the segment and side counts of round shapes to what their size on screen needs. Fit turns
 * a radius into pixels and asks SegmentsFor for a count, then clamps it; Level and PixelsPerUnit
 * convert between a pixel density and its step.
 */
#include "platform/gl/MeshDetail.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/render/MeshFactory.h"

namespace platform::gl {

int MeshDetail::SegmentsFor(float radiusPixels) {
    // Below a quarter pixel the acos argument would drop under -1 and give NaN; a triangle is the
    // least anyway.
    if (radiusPixels <= kMaxErrorPixels) return 3;
    // A chord of a circle of radius r over angle 2a strays r (1 - cos a) from the arc.
    const float half = std::acos(1.0f - kMaxErrorPixels / radiusPixels);
    // Radius 100 gives acos(0.995), about 0.1, and so 32 segments.
    return static_cast<int>(std::ceil(glm::pi<float>() / half));
}

int MeshDetail::Level(float pixelsPerUnit) {
    // Density 100 gives 26.6 and so level 27, which stands for about 107.6. The small subtraction
    // keeps an exact step from rounding up to the next one.
    return static_cast<int>(std::ceil(std::log2(std::max(pixelsPerUnit, 1e-3f)) * 4.0f - 1e-4f));
}

float MeshDetail::PixelsPerUnit(int level) { return std::exp2(static_cast<float>(level) / 4.0f); }

engine::MeshShape MeshDetail::Fit(const engine::MeshShape& shape, float ppu) {
    using engine::ShapeKind;
    engine::MeshShape s = shape;
    auto fit = [&](int wanted, float radius, int least) {
        // The lower bound yields to the shape: 6 wanted with a least of 12 stays 6.
        return std::clamp(SegmentsFor(radius * ppu), std::min(least, wanted), wanted);
    };
    switch (shape.kind) {
        case ShapeKind::Torus:
        case ShapeKind::RoundedSquareTorus: {
            const int segments = fit(shape.segments, shape.radius + shape.tube, 12);
            // The twist is given per segment; fewer segments turn further each to keep the total.
            if (segments != shape.segments && shape.twist != 0)
                s.twist = shape.twist * static_cast<float>(shape.segments) / static_cast<float>(segments);
            s.segments = segments;
            // The +1 keeps a smooth tube from dropping into the faceted range.
            if (shape.sides > engine::MeshFactory::kMaxFacetedSides)
                s.sides = std::max(fit(shape.sides, shape.tube, 10), engine::MeshFactory::kMaxFacetedSides + 1);
            break;
        }
        case ShapeKind::Cylinder:
            if (shape.sides > engine::MeshFactory::kMaxFacetedSides)
                s.sides = std::max(fit(shape.sides, shape.radius, 10), engine::MeshFactory::kMaxFacetedSides + 1);
            break;
        case ShapeKind::Sphere:
            s.segments = fit(shape.segments, shape.radius, 8);
            s.sides = std::clamp(s.segments / 2, std::min(4, shape.sides), shape.sides);
            break;
        case ShapeKind::Disc: s.segments = fit(shape.segments, shape.radius, 12); break;
        default: break;
    }
    return s;
}

}  // namespace platform::gl
