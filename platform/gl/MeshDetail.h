#pragma once
#include "engine/render/Mesh.h"

namespace platform::gl {

// How finely a generated mesh is cut for the size it is seen at. Round shapes get just enough
// segments that their outline strays less than half a pixel from the true curve at `pixelsPerUnit`
// (screen pixels per local unit), never more than the shape asks for. Faceted tubes and cylinders
// keep their facets: those are part of the look. A twisted tube keeps its total twist.
class MeshDetail {
public:
    static engine::MeshShape Fit(const engine::MeshShape& shape, float pixelsPerUnit);
    // Segments needed for a circle of `radiusPixels` to stay within the error.
    static int SegmentsFor(float radiusPixels);
    // Pixel densities are rounded up to quarter octaves, so a few cut levels serve every distance.
    static int Level(float pixelsPerUnit);
    static float PixelsPerUnit(int level);

    static constexpr float kMaxErrorPixels = 0.5f;
};

}  // namespace platform::gl
