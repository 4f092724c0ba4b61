#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace engine {

// Builds triangle geometry from a MeshShape. Pure geometry: no GPU, no scene.
//
// Promises, for every shape kind except None:
//  - indices form whole triangles and every index is in range;
//  - normals are unit length and point out of the solid (up for a Disc, -Z for a Quad);
//  - each triangle's corners (a, b, c) satisfy dot(cross(b - a, c - a), normal) > 0, so a renderer
//    knows which side is the front;
//  - the mesh's bounds are computed, and `revision` is bumped so GPU copies are refreshed.
// Few `sides` give a faceted tube (each facet flat-shaded); many give a smooth one. A ShapeKind::None
// mesh is left empty.
class MeshFactory {
public:
    static void Generate(Mesh& mesh);
    // A tube of this many sides or fewer is drawn with flat facets.
    static constexpr int kMaxFacetedSides = 8;

private:
    struct PathPoint {
        glm::vec3 position;  // on the ring's centre line, in XZ
        glm::vec3 outward;   // unit, in XZ, away from the ring's centre
    };
    static void Box(Mesh& mesh, glm::vec3 size);
    static void Cylinder(Mesh& mesh, float radius, float height, int sides);
    static void Sphere(Mesh& mesh, float radius, int segments, int rings);
    static void Quad(Mesh& mesh, glm::vec2 size);
    static void Disc(Mesh& mesh, float radius, int segments);
    static std::vector<PathPoint> CirclePath(float radius, int segments);
    static std::vector<PathPoint> RoundedSquarePath(float halfExtent, float cornerRadius, int segments);
    // Sweeps a circle of `tube` radius with `sides` facets along a closed path.
    static void Sweep(Mesh& mesh, const std::vector<PathPoint>& path, float tube, int sides, float twistDegrees);
    static void AddQuad(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d, glm::vec3 outward);
    static void AddTriangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, glm::vec3 outward);
};

}  // namespace engine
